/* Fonts: the 8 x 8 bit-mapped font's 256 codes of the PC character set, and
   the ten stroked fonts by their names next to their numbers; then a .CHR
   file of one's own, read into memory and registered before initgraph, and
   the same file installed by its path, and what settextstyle says of a
   file that is not there. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

int main(int argc, char *argv[])
{
    static const char *names[] = {"Default", "Triplex", "Small", "Sans-serif", "Gothic", "Script",
                                  "Simplex", "Triplex script", "Complex", "European", "Bold"};
    int gdriver = DETECT, gmode;
    int code, font, mine, missing;
    char text[2] = {0, 0};
    char label[64];
    static unsigned char file[65536];
    int registered = 0;
    FILE *in;

    if (argc > 1 && (in = fopen(argv[1], "rb")) != NULL) {
        if (fread(file, 1, sizeof file, in) > 0) registered = registerfarbgifont(file);
        fclose(in);
    }

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;

    /* Every code, 32 to a row, in the default font at size 1. */
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (code = 0; code < 256; code++) {
        text[0] = (char)code;
        setcolor(code < 128 ? LIGHTGREEN : YELLOW);
        if (code != 0) outtextxy(8 + (code % 32) * 10, 8 + (code / 32) * 10, text);
    }
    setcolor(WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(344, 8, "8 x 8, size 2");
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    outtextxy(624, 8, "up the side");

    for (font = TRIPLEX_FONT; font <= BOLD_FONT; font++) {
        settextstyle(font, HORIZ_DIR, font >= EUROPEAN_FONT ? 2 : 3);
        setcolor(font % 15 + 1);
        sprintf(label, "%d %s", font, names[font]);
        outtextxy(8 + (font - 1) / 5 * 312, 96 + (font - 1) % 5 * 52, label);
    }

    /* A font file of one's own, the path as the program names it. */
    if (argc > 1) {
        settextstyle(registered, HORIZ_DIR, 1);
        sprintf(label, "from memory: font %d", registered);
        setcolor(LIGHTMAGENTA);
        outtextxy(344, 40, label);
        mine = installuserfont(argv[1]);
        settextstyle(mine, HORIZ_DIR, 4);
        sprintf(label, "installuserfont: font %d, result %d", mine, graphresult());
        setcolor(LIGHTCYAN);
        outtextxy(8, 366, label);
        missing = installuserfont("no-such-font.chr");
        settextstyle(missing, HORIZ_DIR, 4);
        sprintf(label, "a missing file: %s", grapherrormsg(graphresult()));
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        setcolor(LIGHTRED);
        outtextxy(8, 440, label);
    }
    getch();
    closegraph();
    return 0;
}
