/* Text: the bit-mapped font at several sizes, the stroked fonts, vertical
   text, justification about a point and the current position's advance. */
#include <graphics.h>
#include <conio.h>

int main(void)
{
    int gdriver = VGA, gmode = VGAHI;
    int font, size;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;

    for (size = 1; size <= 4; size++) {
        setcolor(size + 10);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        outtextxy(10, 10 + (size - 1) * size * 10, "BGI");
    }

    for (font = TRIPLEX_FONT; font <= GOTHIC_FONT; font++) {
        setcolor(font + 1);
        settextstyle(font, HORIZ_DIR, 3);
        outtextxy(200, 10 + (font - 1) * 45, "Classic BGI");
    }

    setcolor(WHITE);
    settextstyle(SANS_SERIF_FONT, VERT_DIR, 2);
    outtextxy(560, 40, "Upwards");

    /* Justification: a cross marks the point of each text. */
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(LIGHTGRAY);
    line(320, 260, 320, 400);
    line(100, 330, 540, 330);
    setcolor(YELLOW);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    outtextxy(320, 330, "left bottom");
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    outtextxy(320, 330, "right top");
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(320, 280, "centre");

    /* outtext moves on by the text's width. */
    settextjustify(LEFT_TEXT, TOP_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    moveto(20, 440);
    setcolor(LIGHTGREEN);
    outtext("one ");
    setcolor(LIGHTMAGENTA);
    outtext("two ");
    setcolor(LIGHTCYAN);
    outtext("three");
    rectangle(18, 438, getx() + 1, 440 + textheight("M") + 1);

    getch();
    closegraph();
    return 0;
}
