/* The time and speaker calls that classic graphics programs take from
   dos.h, on the emulated PC's clock and speaker. */
#ifndef KIRRA_BGI_DOS_H
#define KIRRA_BGI_DOS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Lets `milliseconds` pass: real time in a window, the script's virtual time
   headless, so that a scripted run never waits. */
void delay(unsigned milliseconds);

/* Starts the speaker's tone of `frequency` hertz, until nosound. */
void sound(unsigned frequency);

/* Stops the speaker's tone. */
void nosound(void);

#ifdef __cplusplus
}
#endif

#endif
