/* Images: a picture saved with getimage and put back with each operator,
   then moved across the screen in XOR mode and taken away again. */
#include <graphics.h>
#include <conio.h>
#include <stdlib.h>

int main(void)
{
    int gdriver = DETECT, gmode;
    int op, x;
    unsigned size;
    void *picture;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;

    /* A small picture: a face on a blue square. */
    setfillstyle(SOLID_FILL, BLUE);
    bar(10, 10, 69, 69);
    setcolor(YELLOW);
    rectangle(10, 10, 69, 69);
    setfillstyle(SOLID_FILL, LIGHTRED);
    bar(22, 24, 32, 34);
    bar(47, 24, 57, 34);
    setcolor(WHITE);
    line(22, 52, 57, 52);

    size = imagesize(10, 10, 69, 69);
    picture = malloc(size);
    if (picture == NULL) {
        closegraph();
        return 1;
    }
    getimage(10, 10, 69, 69, picture);

    /* Each operator over a striped background. */
    for (op = COPY_PUT; op <= NOT_PUT; op++) {
        setfillstyle(INTERLEAVE_FILL, GREEN);
        bar(100 + op * 100, 100, 179 + op * 100, 179);
        putimage(110 + op * 100, 110, picture, op);
    }

    /* Moved in XOR: each step puts it twice, so nothing stays but the
       last one. */
    for (x = 0; x < 400; x += 40) {
        putimage(100 + x, 300, picture, XOR_PUT);
        delay(10);
        if (x < 360) putimage(100 + x, 300, picture, XOR_PUT);
    }

    /* Half off the screen: what fits is drawn. */
    putimage(600, 440, picture, COPY_PUT);

    getch();
    free(picture);
    closegraph();
    return 0;
}
