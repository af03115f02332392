/* The keyboard calls that classic graphics programs take from conio.h,
   reading the emulated PC's BIOS keyboard while graphics run, and standard
   input before initgraph and after closegraph.

   A program that brings its own getch, kbhit, clrscr, gotoxy or delay (as
   programs written for other BGI libraries often do) keeps it: the
   library's are weak definitions, which the program's own replace. */
#ifndef KIRRA_BGI_CONIO_H
#define KIRRA_BGI_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* Waits for a key and returns its character, without echo. A key without
   one (an arrow, F1, Home, ...) gives 0, and the next call its scan code
   (the KEY_ names of graphics.h). */
int getch(void);

/* Nonzero while a keystroke, or the second half of one, waits to be read by
   getch; it takes nothing away. */
int kbhit(void);

/* Clears the text screen; the emulated PC's text screen is standard output,
   whose lines stay the user's, so nothing is erased. */
void clrscr(void);

/* Moves the text cursor to column x, row y, from 1: standard output has no
   place to move to, so the call is taken and changes nothing. */
void gotoxy(int x, int y);

#ifdef __cplusplus
}
#endif

#endif
