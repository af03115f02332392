/* How a classic program's run ends, chosen by its own arguments:
     session closegraph N   draws, waits for a key, closegraph, returns N
     session return N       draws, waits for a key, returns N without closegraph
     session forever        draws and reads keys until q
     session twice          closegraph, then initgraph again and draws anew,
                            writing the key read in each */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void draw(int color)
{
    setfillstyle(SOLID_FILL, color);
    bar(100, 100, 300, 200);
    setcolor(WHITE);
    outtextxy(110, 110, "session");
}

static int start(void)
{
    int gdriver = DETECT, gmode;
    initgraph(&gdriver, &gmode, "");
    return graphresult() == grOk;
}

int main(int argc, char *argv[])
{
    const char *how = argc > 1 ? argv[1] : "closegraph";
    int code = argc > 2 ? atoi(argv[2]) : 0;

    if (!start()) {
        printf("no graphics: %s\n", grapherrormsg(grNotDetected));
        return 1;
    }
    draw(BLUE);
    if (strcmp(how, "forever") == 0) {
        while (getch() != 'q') {
        }
    } else if (strcmp(how, "twice") == 0) {
        int first, second;
        first = getch();
        closegraph();
        if (!start()) return 1;
        draw(RED);
        second = getch();
        closegraph();
        printf("keys %c %c\n", first, second);
    } else {
        getch();
        if (strcmp(how, "closegraph") == 0) closegraph();
    }
    printf("%s ends with %d\n", how, code);
    return code;
}
