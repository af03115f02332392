/* Keys: every key read is written on standard output as getch returns it,
   with what kbhit said first; Esc ends. A key without a character comes as
   0 and then its scan code. Before initgraph and after closegraph the
   program is on the text console. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

int main(void)
{
    int gdriver = DETECT, gmode;
    int key, waiting;

    printf("before: graphresult %d after a line\n", (line(0, 0, 9, 9), graphresult()));
    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;
    outtextxy(10, 10, "Press keys; Esc ends.");

    do {
        while (!kbhit()) delay(10);
        waiting = kbhit();
        key = getch();
        printf("kbhit %d getch %d\n", waiting != 0, key);
    } while (key != 27);

    closegraph();
    printf("after: graphresult %d after a circle\n", (circle(5, 5, 5), graphresult()));
    return 0;
}
