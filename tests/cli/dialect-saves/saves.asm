; SAVEBIN, OUTPUT, EMPTYTAP and each block form of SAVETAP write what sjasmplus writes.
        device zxspectrum48
        org #5C00
basic:  db 0, 10, 5, 0, #F9, #C0, #30, #0E, 13
        org #8000
        output "raw.bin"
code:   ld a,2
        out (254),a
        ret
code_end:
        outend
        db #EE
        emptytap "out.tap"
        savetap "out.tap", basic, "loader", basic, 9, 10
        savetap "out.tap", code, "code", code, code_end - code
        savetap "out.tap", code, "moved", code, code_end - code, #9000
        savetap "out.tap", headless, code, 3, #55
        savebin "out.bin", code, code_end - code
