/* Lines and rectangles: every line style and both widths, the current
   position with lineto and linerel, XOR drawing and a viewport that clips. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int gdriver = DETECT, gmode, errorcode;
    int style, y;

    initgraph(&gdriver, &gmode, "C:\\TC\\BGI");
    errorcode = graphresult();
    if (errorcode != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(errorcode));
        return 1;
    }

    /* The five styles, thin then thick. */
    for (style = SOLID_LINE; style <= USERBIT_LINE; style++) {
        y = 20 + style * 16;
        setcolor(style + 9);
        setlinestyle(style, 0x3C3C, NORM_WIDTH);
        line(20, y, 300, y);
        setlinestyle(style, 0x3C3C, THICK_WIDTH);
        line(340, y, 620, y);
    }

    /* Nested rectangles in the default style. */
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    for (y = 0; y < 6; y++) {
        setcolor(y + 1);
        rectangle(20 + y * 8, 120 + y * 8, 300 - y * 8, 300 - y * 8);
    }

    /* A star of lines from the current position. */
    setcolor(WHITE);
    moveto(460, 210);
    linerel(100, 0);
    linerel(-80, 60);
    linerel(30, -100);
    linerel(30, 100);
    lineto(460, 210);

    /* XOR: a bar crossed by a line drawn once, and a line drawn twice,
       which leaves nothing. */
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(340, 320, 620, 360);
    setwritemode(XOR_PUT);
    setcolor(YELLOW);
    line(330, 340, 630, 340);
    line(330, 330, 630, 350);
    line(330, 330, 630, 350);
    setwritemode(COPY_PUT);

    /* A viewport that clips: the diagonals stop at its edges. */
    setviewport(40, 340, 280, 460, 1);
    setcolor(LIGHTGREEN);
    rectangle(0, 0, 240, 120);
    line(-100, -100, 400, 300);
    line(-100, 300, 400, -100);
    setviewport(0, 0, getmaxx(), getmaxy(), 1);

    getch();
    closegraph();
    return 0;
}
