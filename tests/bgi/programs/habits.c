/* The old compilers' habits, written on standard output: rand and random
   from their first seed and after srand, randomize on the PC's clock, the
   clock as gettime and getdate read it before and after a delay, and
   detectgraph before initgraph. `habits offline` stops before initgraph. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void numbers(const char *what)
{
    int a = rand(), b = rand(), c = rand();
    printf("%s: %d %d %d\n", what, a, b, c);
}

static void clock_now(const char *what)
{
    struct time t;
    struct date d;
    gettime(&t);
    getdate(&d);
    printf("%s: %04d-%02d-%02d %02d:%02d:%02d.%02d\n", what, d.da_year, d.da_mon, d.da_day, t.ti_hour, t.ti_min,
           t.ti_sec, t.ti_hund);
}

int main(int argc, char *argv[])
{
    int gdriver = DETECT, gmode = 0, first[4], i;

    numbers("first seed");
    srand(1);
    numbers("srand(1)");
    srand(0);
    numbers("srand(0)");
    srand(7);
    printf("random(100) after srand(7):");
    for (i = 0; i < 6; ++i) printf(" %d", random(100));
    printf("\nRAND_MAX %d, random(0) %d\n", RAND_MAX, random(0));

    detectgraph(&gdriver, &gmode);
    printf("detectgraph: %d %d, graphresult %d\n", gdriver, gmode, graphresult());
    if (argc > 1 && strcmp(argv[1], "offline") == 0) return 0;

    gdriver = DETECT;
    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;
    clock_now("at initgraph");
    delay(1500);
    clock_now("after delay(1500)");
    randomize();
    for (i = 0; i < 4; ++i) first[i] = random(1000);
    randomize();
    for (i = 0; i < 4 && first[i] == random(1000); ++i) {
    }
    printf("randomize: %d %d %d %d, twice in one second repeats: %s\n", first[0], first[1], first[2], first[3],
           i == 4 ? "yes" : "no");
    closegraph();
    return 0;
}
