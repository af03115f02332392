/* The palette: sixteen bars in the sixteen colours, then entries set to
   other EGA colours, a VGA colour register changed, and the background's
   entry. */
#include <graphics.h>
#include <conio.h>

int main(void)
{
    int gdriver = DETECT, gmode;
    int i, size;
    struct palettetype palette;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;

    size = getpalettesize();
    for (i = 0; i < size; i++) {
        setfillstyle(SOLID_FILL, i);
        bar(i * 40, 100, i * 40 + 39, 380);
    }
    setcolor(WHITE);
    rectangle(0, 99, 639, 381);
    outtextxy(10, 20, "setpalette, setallpalette, setrgbpalette");

    /* Swap red and blue in the palette, and make yellow a dark grey. */
    getpalette(&palette);
    palette.colors[RED] = EGA_BLUE;
    palette.colors[BLUE] = EGA_RED;
    palette.colors[GREEN] = -1;
    setallpalette(&palette);
    setpalette(YELLOW, EGA_DARKGRAY);

    /* Brown shows the VGA colour register 20: it becomes orange. */
    setrgbpalette(EGA_BROWN, 0xFC, 0x80, 0x00);

    /* Entry 0, the background, shows cyan. */
    setpalette(BLACK, EGA_CYAN);

    getch();
    closegraph();
    return 0;
}
