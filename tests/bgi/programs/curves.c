/* Circles, arcs, ellipses, pie slices and sectors: a pie chart, a target of
   thick and thin circles, arcs joined by lines at their ends, and a circle
   made oval by the aspect ratio. */
#include <graphics.h>
#include <conio.h>

int main(void)
{
    int gdriver = DETECT, gmode;
    int i, start = 0;
    int shares[] = {90, 60, 120, 90};
    int xasp, yasp;
    struct arccoordstype ends;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;

    /* A pie chart. */
    setcolor(WHITE);
    for (i = 0; i < 4; i++) {
        setfillstyle(i + 1, i + 9);
        pieslice(140, 130, start, start + shares[i], 100);
        start += shares[i];
    }

    /* A target: thick and thin rings. */
    for (i = 1; i <= 6; i++) {
        setcolor(i % 2 ? LIGHTRED : YELLOW);
        setlinestyle(SOLID_LINE, 0, i % 2 ? THICK_WIDTH : NORM_WIDTH);
        circle(420, 130, i * 15);
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);

    /* An arc joined to the centre by lines from its ends. */
    setcolor(LIGHTGREEN);
    arc(100, 360, 45, 270, 80);
    getarccoords(&ends);
    line(ends.x, ends.y, ends.xstart, ends.ystart);
    line(ends.x, ends.y, ends.xend, ends.yend);

    /* Ellipses: an outline, a half, a filled one and a sector. */
    setcolor(LIGHTCYAN);
    ellipse(300, 300, 0, 360, 80, 30);
    ellipse(300, 380, 0, 180, 80, 30);
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, MAGENTA);
    fillellipse(300, 440, 60, 20);
    setfillstyle(XHATCH_FILL, BROWN);
    sector(500, 330, 30, 300, 90, 50);

    /* The aspect ratio halves the circle's height. */
    getaspectratio(&xasp, &yasp);
    setaspectratio(xasp / 2, yasp);
    setcolor(LIGHTBLUE);
    circle(540, 440, 60);
    setaspectratio(xasp, yasp);

    getch();
    closegraph();
    return 0;
}
