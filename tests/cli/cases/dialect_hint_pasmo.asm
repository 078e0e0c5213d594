; Only pasmo reads &1F as hex (in sjasmplus & is AND): the note names pasmo alone
 ORG 32768
 LD A,&1F
