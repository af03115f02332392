/* Flood fill: shapes outlined in one colour and filled from a point inside,
   a fill that spreads around an island, one bounded by a viewport, and a
   pattern fill of a maze-like region. */
#include <graphics.h>
#include <conio.h>

int main(void)
{
    int gdriver = DETECT, gmode;
    int house[] = {40, 200, 140, 120, 240, 200, 240, 320, 40, 320, 40, 200};

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;

    setcolor(WHITE);
    /* A house, filled solid, its window left alone. */
    drawpoly(6, house);
    rectangle(110, 230, 170, 280);
    setfillstyle(SOLID_FILL, RED);
    floodfill(60, 300, WHITE);
    setfillstyle(SOLID_FILL, YELLOW);
    floodfill(140, 250, WHITE);

    /* A ring: the fill goes round the inner circle. */
    circle(400, 220, 100);
    circle(400, 220, 40);
    setfillstyle(HATCH_FILL, LIGHTGREEN);
    floodfill(400, 140, WHITE);

    /* Other colours inside the border are filled over; a green line is no
       wall. */
    rectangle(300, 360, 600, 460);
    setcolor(GREEN);
    line(450, 361, 450, 459);
    setfillstyle(LTSLASH_FILL, LIGHTCYAN);
    floodfill(320, 400, WHITE);

    /* Bounded by a viewport: the fill stops at its edges. */
    setviewport(20, 360, 260, 460, 1);
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(10, 10, WHITE);
    setviewport(0, 0, getmaxx(), getmaxy(), 1);

    getch();
    closegraph();
    return 0;
}
