; hello.asm: a message laid out with directives, labels and EQU.
; Assemble it and show the pages:  zxmirt-asm --pages examples/hello.asm
SCREEN  EQU #4000               ; the screen bitmap
ATTRS   EQU SCREEN+6144         ; the colour attributes follow the bitmap

        ORG 32768
HEADER  DEFW MESSAGE            ; where the text starts
        DEFB LENGTH             ; and how long it is
COLOUR  DEFB %00001111          ; paper 1, ink 7
        DEFW ATTRS
MESSAGE DEFM "Hello, ZX Spectrum!"
END
LENGTH  EQU END-MESSAGE
        DEFS 4,#FF              ; room for a pointer, marked as unused

        PAGE 0                  ; bank 0, seen at #C000 on a 128K machine
BANK0   DEFM "bank 0"
        DEFW BANK0
        PAGE 2
        ENT HEADER
