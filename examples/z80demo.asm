; Набор команд Z80 в одной программе для ZX Spectrum 48K.
; Красит экран узором атрибутов, печатает заголовок через ПЗУ и, пока не
; нажата клавиша, прокручивает его влево, считает кадры в двоично-десятичном
; виде и меняет цвет бордюра. Возврат в Бейсик - по любой клавише.

SCREEN:   EQU #4000           ; пиксели
ATTRS:    EQU #5800           ; атрибуты: 24 строки по 32 знакоместа
CHANOPEN: EQU #1601           ; ПЗУ: открыть поток, номер в A
ROWS:     EQU 24
COLUMNS:  EQU 32

          ORG 32768
START:    DI
          LD (SAVESP),SP
          LD SP,STACK
          IM 1
          EI
          CALL CLEAR
          CALL PAINT
          CALL TITLE
          CALL CHECK
          JR C,QUIT           ; проверка не прошла: красный бордюр, выход
FRAME:    HALT                ; ждать кадровое прерывание
          CALL TICK
          CALL SCROLL
          CALL BORDER
          XOR A
          IN A,(254)          ; все полуряды клавиатуры сразу
          CPL
          AND %00011111
          JR Z,FRAME
QUIT:     DI
          LD SP,(SAVESP)
          EI
          RET

; Очистка пикселей: LDIR размножает первый нулевой байт.
CLEAR:    LD HL,SCREEN
          LD DE,SCREEN+1
          LD BC,6143
          LD (HL),0
          LDIR
          RET

; Узор: цвет = (строка + столбец) AND 7, чернила контрастны бумаге.
PAINT:    LD HL,ATTRS
          LD C,ROWS
PROW:     LD B,COLUMNS
PCOLUMN:  LD A,B
          ADD A,C
          AND 7
          LD D,A
          RLCA
          RLCA
          RLCA                ; бумага: цвет в битах 3-5
          OR D
          XOR 7
          LD (HL),A
          INC HL
          DJNZ PCOLUMN
          DEC C
          JR NZ,PROW
          RET

; Заголовок: поток 2 (верх экрана), AT 0,0 и строка до нулевого байта.
TITLE:    LD A,2
          CALL CHANOPEN
          LD HL,TEXT
TNEXT:    LD A,(HL)
          OR A
          RET Z
          RST 16              ; ПЗУ печатает символ из A
          INC HL
          JR TNEXT

; Счётчик кадров в двоично-десятичном виде: DAA после каждого сложения.
TICK:     LD HL,COUNT
          LD A,(HL)
          ADD A,1
          DAA
          LD (HL),A
          INC HL
          LD A,(HL)
          ADC A,0
          DAA
          LD (HL),A
          RET

; Прокрутка верхней строки знакомест: восемь строк пикселей по кругу влево.
SCROLL:   LD IX,SCREEN
          LD C,8
SLINE:    LD A,(IX+0)
          RLCA                ; бит 7 левого байта - в перенос
          PUSH IX
          POP HL
          LD DE,COLUMNS-1
          ADD HL,DE           ; правый край строки
          LD B,COLUMNS
SBYTE:    RL (HL)             ; DEC HL и DJNZ перенос не трогают
          DEC HL
          DJNZ SBYTE
          LD DE,256           ; следующая строка пикселей знакоместа
          ADD IX,DE
          DEC C
          JR NZ,SLINE
          RET

; Бордюр: цвет - цифра десятков кадров; RLD достаёт её, RRD возвращает байт.
BORDER:   LD HL,COUNT
          XOR A
          RLD
          LD B,A
          RRD
          LD A,B
          AND 7
          LD BC,254
          OUT (C),A
          RET

; Самопроверка при запуске: бордюр красный, пока всё не сошлось, потом синий;
; перенос при возврате - ошибка.
CHECK:    LD A,2
          OUT (254),A
          CALL BLOCKS
          RET C
          CALL FLAGS
          RET C
          CALL WORDS
          RET C
          CALL SHADOW
          RET C
          LD HL,HANDLERS      ; переход по таблице адресов
          LD B,3
DISPATCH: LD E,(HL)
          INC HL
          LD D,(HL)
          INC HL
          PUSH HL
          EX DE,HL
          LD DE,DISPNEXT
          PUSH DE
          JP (HL)             ; обработчик вернётся на DISPNEXT
DISPNEXT: POP HL
          DJNZ DISPATCH
          LD A,(MARKS)
          CP %00000111
          JP NZ,FAIL
          LD A,1
          OUT (254),A
          RET

; Блочные команды: копия строки, сдвиг копии на байт, поиск символа.
BLOCKS:   LD HL,TEXT+3
          LD DE,BUFFER
          LD BC,TEXTLEN
          LDIR
          LD HL,BUFFER+TEXTLEN-1
          LD DE,BUFFER+TEXTLEN
          LD BC,TEXTLEN
          LDDR
          LD HL,BUFFER
          LD BC,TEXTLEN
          LD A,"-"
          CPIR
          JR NZ,FAIL
          LD A,TEXTLEN-1
          SUB C               ; позиция найденного символа
          CP 3
          JR NZ,FAIL
          LDI                 ; одиночные шаги тех же команд
          LDD
          CPI
          CPD
          AND A
          RET
FAIL:     SCF                 ; перенос - признак ошибки
          RET

; Биты, сдвиги и флаги на байте в памяти через IY.
FLAGS:    DI                  ; IY нужен прерыванию ПЗУ
          PUSH IY
          LD IY,WORK
          LD (IY+0),%10000001
          SET 3,(IY+0)
          RES 0,(IY+0)
          BIT 7,(IY+0)
          JR Z,FLAGSBAD
          RLC (IY+0)          ; 10001000 -> 00010001
          RRC (IY+0)          ; и обратно
          SRL (IY+0)          ; 01000100
          SLA (IY+0)          ; 10001000
          SRA (IY+0)          ; 11000100
          LD A,(IY+0)
          CP %11000100
          JR NZ,FLAGSBAD
          LD B,A
          RR B
          RL B
          RLC B
          RRC B
          SLA B
          SRA B
          SRL B               ; 01100010
          LD A,B
          RRA
          RLA
          RRCA
          RLCA
          CPL
          NEG                 ; -(NOT x) = x + 1
          CP %01100011
          JR NZ,FLAGSBAD
          SUB 3
          SBC A,-1            ; 01100000 + 1
          CP #61
          JR NZ,FLAGSBAD
          LD A,I
          LD A,R              ; регенерация: значение не важно
          POP IY
          EI
          SCF
          CCF                 ; перенос сброшен: успех
          RET
FLAGSBAD: POP IY
          EI
          SCF
          RET

; Шестнадцатибитная арифметика и стек.
WORDS:    LD HL,1000
          LD BC,0
          ADD HL,BC
          LD DE,234
          ADC HL,DE           ; 1234
          SBC HL,DE           ; 1000
          LD DE,1000
          AND A
          SBC HL,DE
          JP NZ,FAIL
          LD HL,#1234
          PUSH HL
          LD HL,#5678
          EX (SP),HL          ; HL = #1234, на стеке #5678
          POP DE
          LD A,D
          CP #56
          JP NZ,FAIL
          LD (WORK),HL
          LD BC,(WORK)
          INC BC
          DEC BC
          LD A,B
          CP #12
          JP NZ,FAIL
          DI
          PUSH IY
          LD IY,(WORK)
          LD (WORK),IY
          POP IY
          EI
          LD DE,(WORK)
          LD A,E
          CP #34
          JP NZ,FAIL
          AND A
          RET

; Теневые регистры не смешиваются с основными.
SHADOW:   LD HL,1
          EXX
          PUSH HL             ; HL' нужен Бейсику
          LD HL,2
          EXX
          LD A,L
          EXX
          POP HL
          EXX
          CP 1
          JP NZ,FAIL
          LD A,5
          EX AF,AF'
          LD A,6
          EX AF,AF'
          CP 5
          JP NZ,FAIL
          AND A
          RET

; Обработчики для перехода по таблице: каждый ставит свой бит в MARKS.
HANDLERS: DEFW MARK0          ; список из меток DEFW не принимает:
          DEFW MARK1          ; по одной на строку
          DEFW MARK2
MARK0:    LD HL,MARKS
          SET 0,(HL)
          RET
MARK1:    LD HL,MARKS
          INC (HL)
          INC (HL)
          RET
MARK2:    LD A,(MARKS)
          OR 4
          LD (MARKS),A
          RET

TEXT:     DEFB 22,0,0         ; AT 0,0
          DEFM "ZX-MIRT Z80"
TEXTLEN:  EQU $-TEXT-3
          DEFB 0
COUNT:    DEFW 0
MARKS:    DEFB 0
WORK:     DEFS 2
SAVESP:   DEFW 0
BUFFER:   DEFS 16
          DEFS 64             ; стек программы
STACK:    EQU $
