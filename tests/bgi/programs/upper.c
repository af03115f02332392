/* Code page 437's upper half in the stroked fonts: the codes 128 to 254,
   sixteen to a row, in the small font at size 6 and the triplex font at
   size 1, each row labelled with its first code in the 8 x 8 font; then a
   line of box drawing that must join and a word typed with accents in
   each of the two fonts at a larger size. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

static void table(int font, int size, int top, int pitch, int rowHeight)
{
    int code;
    char text[2] = {0, 0};
    char label[8];
    for (code = 128; code <= 254; code++) {
        int column = (code - 128) % 16;
        int row = (code - 128) / 16;
        if (column == 0) {
            settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
            setcolor(DARKGRAY);
            sprintf(label, "%d", code);
            outtextxy(4, top + row * rowHeight + 4, label);
        }
        settextstyle(font, HORIZ_DIR, size);
        setcolor(code < 176 ? YELLOW : (code < 224 ? LIGHTCYAN : LIGHTGREEN));
        text[0] = (char)code;
        outtextxy(36 + column * pitch, top + row * rowHeight, text);
    }
}

int main(void)
{
    int gdriver = DETECT, gmode;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;

    table(SMALL_FONT, 6, 4, 18, 24);
    table(TRIPLEX_FONT, 1, 200, 18, 24);

    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    outtextxy(340, 4, "\xC9\xCD\xCB\xCD\xBB \xDA\xC4\xC2\xC4\xBF");
    outtextxy(340, 24, "\xCC\xCD\xCE\xCD\xB9 \xC3\xC4\xC5\xC4\xB4");
    outtextxy(340, 44, "\xC8\xCD\xCA\xCD\xBC \xC0\xC4\xC1\xC4\xD9");
    outtextxy(340, 80, "Gr\x81\xE1" "e, caf\x82, \xA8Se\xA4or?");
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(340, 110, "\x8E" "rger \x99l \x9A" "ber");
    outtextxy(340, 150, "\xE0\xE1\xE3\xE4 \xF1\xF2\xF3 \xAB\xAC\xBB");
    getch();
    closegraph();
    return 0;
}
