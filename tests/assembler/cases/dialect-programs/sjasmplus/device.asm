; The 128K device: SLOT, PAGE and MMU choose the banks the bytes go to; SAVESNA holds them all.
        device zxspectrum128
        org #8000
start:  ld a,(#C000)
        ld (#4000),a
        jr $
        slot 3
        page 1
        org #C000
        db "bank1"
        mmu 3, 4
        org #C000
        db "bank4"
        page 0
        savesna "device.sna", start
