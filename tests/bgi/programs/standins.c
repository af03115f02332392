/* A program that brings its own clrscr, gotoxy, getch, kbhit and delay, as
   programs written for other BGI libraries do: it links, and its own are
   the ones that run, before graphics and during them. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>

static int calls;

void clrscr(void) { printf("own clrscr\n"); ++calls; }
void gotoxy(int x, int y) { printf("own gotoxy %d %d\n", x, y); ++calls; }
int getch(void) { printf("own getch\n"); ++calls; return 'q'; }
int kbhit(void) { printf("own kbhit\n"); ++calls; return 1; }
void delay(unsigned ms) { printf("own delay %u\n", ms); ++calls; }

int main(void)
{
    int gdriver = DETECT, gmode;

    clrscr();
    gotoxy(3, 4);
    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;
    outtextxy(10, 10, "own stand-ins");
    while (!kbhit()) {
    }
    delay(20);
    getch();
    closegraph();
    printf("%d own calls\n", calls);
    return 0;
}
