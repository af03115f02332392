/* Bars and filled polygons in every fill pattern, a pattern of the
   program's own and a 3-D bar chart. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

int main(void)
{
    int gdriver = DETECT, gmode;
    int pattern, x, y;
    char checker[8] = {0x11, 0x22, 0x44, 0x7f, 0x11, 0x22, 0x44, 0x7f};
    int triangle[] = {400, 300, 620, 300, 510, 460, 400, 300};
    int heights[] = {60, 100, 40, 80};

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;

    /* The twelve patterns, each in its own colour. */
    for (pattern = EMPTY_FILL; pattern < USER_FILL; pattern++) {
        x = 20 + (pattern % 6) * 100;
        y = 20 + (pattern / 6) * 90;
        setfillstyle(pattern, pattern + 1);
        setcolor(WHITE);
        rectangle(x - 1, y - 1, x + 81, y + 71);
        bar(x, y, x + 80, y + 70);
    }

    /* The program's own pattern. */
    setfillpattern(checker, LIGHTRED);
    bar(400, 200, 620, 280);

    /* A filled polygon, outlined in the drawing colour. */
    setcolor(YELLOW);
    setfillstyle(HATCH_FILL, LIGHTCYAN);
    fillpoly(4, triangle);

    /* A bar chart of 3-D bars. */
    setcolor(WHITE);
    for (x = 0; x < 4; x++) {
        setfillstyle(x + SLASH_FILL, x + 9);
        bar3d(40 + x * 80, 460 - heights[x] * 2, 90 + x * 80, 460, 12, 1);
    }

    getch();
    closegraph();
    return 0;
}
