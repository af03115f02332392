/* A classic BGI program of one's own, tested with its own scripts as a C++
   program is: it brings its own clrscr, as programs written for other BGI
   libraries do, and that one runs; a click draws a dot where it lands, F1
   writes a line, Esc ends. */
#include <graphics.h>
#include <conio.h>

static int own_clrscr_ran;

void clrscr(void)
{
    own_clrscr_ran = 1;
}

int main(void)
{
    int x, y, key, gdriver = DETECT, gmode;

    clrscr();
    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;
    setcolor(YELLOW);
    outtextxy(10, 10, own_clrscr_ran ? "own clrscr ran" : "the library's clrscr ran");
    for (;;) {
        if (ismouseclick(WM_LBUTTONDOWN)) {
            getmouseclick(WM_LBUTTONDOWN, &x, &y);
            setfillstyle(SOLID_FILL, LIGHTGREEN);
            fillellipse(x, y, 4, 4);
        }
        if (kbhit()) {
            key = getch();
            if (key == 27) break;
            if (key == 0 && getch() == KEY_F1) outtextxy(10, 30, "F1");
        }
        delay(10);
    }
    closegraph();
    return 0;
}
