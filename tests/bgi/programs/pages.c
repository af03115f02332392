/* Pages: in EGA's 640 x 350 mode the program draws on the page that is not
   shown and then flips, so each picture appears whole. Each key shows the
   next picture. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

static void picture(int n)
{
    char title[32];
    cleardevice();
    setcolor(n + 9);
    rectangle(0, 0, getmaxx(), getmaxy());
    setfillstyle(n + 2, n + 9);
    fillellipse(320, 175, 80 + 40 * n, 60 + 20 * n);
    sprintf(title, "page %d, picture %d", getactivepage(), n);
    setcolor(WHITE);
    outtextxy(20, 20, title);
}

int main(void)
{
    int gdriver = EGA, gmode = EGAHI;
    int n, page = 0;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;

    for (n = 0; n < 3; n++) {
        setactivepage(1 - page);
        picture(n);
        setvisualpage(1 - page);
        page = 1 - page;
        getch();
    }
    closegraph();
    return 0;
}
