/* The time and speaker calls that classic graphics programs take from
   dos.h, on the emulated PC's clock and speaker. */
#ifndef KIRRA_BGI_DOS_H
#define KIRRA_BGI_DOS_H

/* The C library's time.h comes first: some declare a getdate of their own
   there, which is made before the macro below takes the name. */
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The time of day as gettime gives it, in the old compilers' order. */
struct time {
    unsigned char ti_min;  /* minutes, 0 to 59 */
    unsigned char ti_hour; /* hours, 0 to 23 */
    unsigned char ti_hund; /* hundredths of a second, 0 to 99 */
    unsigned char ti_sec;  /* seconds, 0 to 59 */
};

/* The date as getdate gives it. */
struct date {
    int da_year; /* the year with its century */
    char da_day; /* day of the month, 1 to 31 */
    char da_mon; /* month, 1 is January */
};

/* Lets `milliseconds` pass: real time in a window, the script's virtual time
   headless, so that a scripted run never waits. */
void delay(unsigned milliseconds);

/* Starts the speaker's tone of `frequency` hertz, until nosound. */
void sound(unsigned frequency);

/* Stops the speaker's tone. */
void nosound(void);

/* The time of day on the emulated PC's clock while graphics run: the
   computer's in a window or a page; headless a fixed moment (midnight
   unless --clock sets another) moved on by the script's waits. Before
   initgraph and after closegraph, the computer's. The hundredths are the
   clock's own, not counted in BIOS ticks. */
void gettime(struct time *timep);

/* The date, on the same clock as gettime; getdate(datep) below. */
void kirra_bgi_getdate(struct date *datep);

#ifdef __cplusplus
}
#endif

/* getdate as the classic compilers' dos.h has it. */
#define getdate(datep) kirra_bgi_getdate(datep)

#endif
