/* A small paint program as the Windows BGI's users write them: a window
   of its own size, mouse clicks by kind, the extended keys by their KEY_
   names, colours given as red, green and blue.
     paint          the window, painted until Esc
     paint W H      initwindow(W, H) first, for a size the screen lacks */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>
#include <stdlib.h>

static void square(int x, int y, int color)
{
    setfillstyle(SOLID_FILL, color);
    bar(x, y, x + 19, y + 19);
}

int main(int argc, char *argv[])
{
    int x, y, key, sx = 300, sy = 200, width = 600, height = 400;
    char text[64];

    if (argc > 2) {
        width = atoi(argv[1]);
        height = atoi(argv[2]);
    }
    if (initwindow(width, height) != 0) return 1;
    /* The window's edge: getmaxx and getmaxy are its last column and row. */
    setcolor(COLOR(255, 255, 255));
    rectangle(0, 0, getmaxx(), getmaxy());
    outtextxy(8, 8, "Left: dot, double: ring, right: box, arrows move, F1; Esc");
    square(sx, sy, COLOR(250, 250, 80));

    for (;;) {
        if (ismouseclick(WM_LBUTTONDOWN)) {
            getmouseclick(WM_LBUTTONDOWN, &x, &y);
            setfillstyle(SOLID_FILL, COLOR(255, 0, 0));
            fillellipse(x, y, 5, 5);
        }
        if (ismouseclick(WM_LBUTTONDBLCLK)) {
            getmouseclick(WM_LBUTTONDBLCLK, &x, &y);
            setcolor(COLOR(0, 255, 255));
            circle(x, y, 14);
        }
        if (ismouseclick(WM_RBUTTONDOWN)) {
            getmouseclick(WM_RBUTTONDOWN, &x, &y);
            setfillstyle(SOLID_FILL, COLOR(0, 170, 0));
            bar(x - 6, y - 6, x + 6, y + 6);
        }
        /* Nothing waits once taken. */
        getmouseclick(WM_RBUTTONDOWN, &x, &y);
        if (x != NO_CLICK || y != NO_CLICK) outtextxy(8, 40, "a click was taken twice");
        clearmouseclick(WM_MOUSEMOVE);
        if (kbhit()) {
            key = getch();
            if (key == 27) break;
            if (key == 0) {
                square(sx, sy, BLACK);
                switch (getch()) {
                case KEY_LEFT: sx -= 20; break;
                case KEY_RIGHT: sx += 20; break;
                case KEY_UP: sy -= 20; break;
                case KEY_DOWN: sy += 20; break;
                case KEY_HOME: sx = 300; sy = 200; break;
                case KEY_F1:
                    sprintf(text, "F1: pointer at %d, %d in %d x %d of %d x %d", mousex(), mousey(), getmaxx() + 1,
                            getmaxy() + 1, getmaxwidth(), getmaxheight());
                    setcolor(WHITE);
                    outtextxy(8, 24, text);
                    break;
                default: break;
                }
                square(sx, sy, COLOR(250, 250, 80));
            }
        }
        delay(10);
    }
    closegraph();
    return 0;
}
