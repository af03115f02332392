/* The keyboard calls that classic graphics programs take from conio.h,
   reading the emulated PC's BIOS keyboard while graphics run, and standard
   input before initgraph and after closegraph. */
#ifndef KIRRA_BGI_CONIO_H
#define KIRRA_BGI_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* Waits for a key and returns its character, without echo. A key without
   one (an arrow, F1, Home, ...) gives 0, and the next call its scan code. */
int getch(void);

/* Nonzero while a keystroke, or the second half of one, waits to be read by
   getch; it takes nothing away. */
int kbhit(void);

/* Clears the text screen; the emulated PC's text screen is standard output,
   whose lines stay the user's, so nothing is erased. */
void clrscr(void);

#ifdef __cplusplus
}
#endif

#endif
