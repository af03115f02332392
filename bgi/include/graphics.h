/* The classic BGI graphics interface under its lower-case C names, for C and
   C++ programs written for it, over the emulated PC's graphics library. The
   program keeps its own main: initgraph starts the emulated PC on the host
   that the KIRRA_OPTIONS environment variable asks for (the options of every
   Kirra program: --headless, --script FILE, --screenshot FILE, --dump FILE,
   --scale N, --clock MOMENT), a window when it is unset; closegraph, or the
   program's end, ends it and writes what the options asked for.

   Coordinates are relative to the viewport; nothing is ever drawn outside
   the screen. Calls made with no graphics running draw nothing and leave
   graphresult at grNoInitGraph. */
#ifndef KIRRA_BGI_GRAPHICS_H
#define KIRRA_BGI_GRAPHICS_H

/* The C library's stdlib.h comes first, so that its own declaration of
   random(void) is made before the macro below takes the name. */
#include <stdlib.h>

#include "conio.h"
#include "dos.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Graphics drivers; DETECT asks initgraph to find the adapter. */
enum graphics_drivers {
    DETECT = 0,    /* find the adapter and its best mode */
    CGA = 1,       /* Color Graphics Adapter */
    MCGA = 2,      /* Multicolor Graphics Array */
    EGA = 3,       /* Enhanced Graphics Adapter, 256K */
    EGA64 = 4,     /* Enhanced Graphics Adapter, 64K */
    EGAMONO = 5,   /* Enhanced Graphics Adapter, monochrome */
    IBM8514 = 6,   /* IBM 8514 */
    HERCMONO = 7,  /* Hercules monochrome */
    ATT400 = 8,    /* AT&T 400-line */
    VGA = 9,       /* Video Graphics Array: the emulated PC's adapter */
    PC3270 = 10,   /* IBM 3270 PC */
    CURRENT_DRIVER = -1 /* getmoderange: the driver in use */
};

/* The modes of each driver. */
enum graphics_modes {
    CGAC0 = 0,       /* CGA 320 x 200, palette 0 */
    CGAC1 = 1,       /* CGA 320 x 200, palette 1 */
    CGAC2 = 2,       /* CGA 320 x 200, palette 2 */
    CGAC3 = 3,       /* CGA 320 x 200, palette 3 */
    CGAHI = 4,       /* CGA 640 x 200, 2 colours */
    MCGAC0 = 0,      /* MCGA 320 x 200, palette 0 */
    MCGAC1 = 1,      /* MCGA 320 x 200, palette 1 */
    MCGAC2 = 2,      /* MCGA 320 x 200, palette 2 */
    MCGAC3 = 3,      /* MCGA 320 x 200, palette 3 */
    MCGAMED = 4,     /* MCGA 640 x 200, 2 colours */
    MCGAHI = 5,      /* MCGA 640 x 480, 2 colours */
    EGALO = 0,       /* EGA 640 x 200, 16 colours, 4 pages */
    EGAHI = 1,       /* EGA 640 x 350, 16 colours, 2 pages */
    EGA64LO = 0,     /* EGA64 640 x 200, 16 colours */
    EGA64HI = 1,     /* EGA64 640 x 350, 4 colours */
    EGAMONOHI = 3,   /* EGAMONO 640 x 350, 2 colours */
    HERCMONOHI = 0,  /* Hercules 720 x 348, 2 colours */
    ATT400C0 = 0,    /* AT&T 320 x 200, palette 0 */
    ATT400C1 = 1,    /* AT&T 320 x 200, palette 1 */
    ATT400C2 = 2,    /* AT&T 320 x 200, palette 2 */
    ATT400C3 = 3,    /* AT&T 320 x 200, palette 3 */
    ATT400MED = 4,   /* AT&T 640 x 200, 2 colours */
    ATT400HI = 5,    /* AT&T 640 x 400, 2 colours */
    VGALO = 0,       /* VGA 640 x 200, 16 colours, 2 pages */
    VGAMED = 1,      /* VGA 640 x 350, 16 colours, 2 pages */
    VGAHI = 2,       /* VGA 640 x 480, 16 colours, 1 page */
    PC3270HI = 0,    /* 3270 PC 720 x 350 */
    IBM8514LO = 0,   /* 8514 640 x 480, 256 colours */
    IBM8514HI = 1    /* 8514 1024 x 768, 256 colours */
};

/* What graphresult reports; grapherrormsg gives each one's text. */
enum graphics_errors {
    grOk = 0,                 /* no error */
    grNoInitGraph = -1,       /* graphics not started */
    grNotDetected = -2,       /* no graphics hardware */
    grFileNotFound = -3,      /* driver file not found */
    grInvalidDriver = -4,     /* bad driver */
    grNoLoadMem = -5,         /* no memory for the driver */
    grNoScanMem = -6,         /* a fill ran out of memory */
    grNoFloodMem = -7,        /* a flood fill ran out of memory */
    grFontNotFound = -8,      /* font file not found */
    grNoFontMem = -9,         /* no memory for the font */
    grInvalidMode = -10,      /* a mode the driver lacks */
    grError = -11,            /* a bad argument */
    grIOerror = -12,          /* input or output failed */
    grInvalidFont = -13,      /* bad font */
    grInvalidFontNum = -14,   /* bad font number */
    grInvalidDeviceNum = -15, /* bad device number */
    grInvalidVersion = -18    /* bad version */
};

/* The sixteen colour numbers of the default palette. */
enum COLORS {
    BLACK = 0,         /* black */
    BLUE = 1,          /* blue */
    GREEN = 2,         /* green */
    CYAN = 3,          /* cyan */
    RED = 4,           /* red */
    MAGENTA = 5,       /* magenta */
    BROWN = 6,         /* brown */
    LIGHTGRAY = 7,     /* light grey */
    DARKGRAY = 8,      /* dark grey */
    LIGHTBLUE = 9,     /* light blue */
    LIGHTGREEN = 10,   /* light green */
    LIGHTCYAN = 11,    /* light cyan */
    LIGHTRED = 12,     /* light red */
    LIGHTMAGENTA = 13, /* light magenta */
    YELLOW = 14,       /* yellow */
    WHITE = 15         /* white */
};

/* The EGA's 64 hardware colours by name, for setpalette and setallpalette. */
enum EGA_COLORS {
    EGA_BLACK = 0,         /* black */
    EGA_BLUE = 1,          /* blue */
    EGA_GREEN = 2,         /* green */
    EGA_CYAN = 3,          /* cyan */
    EGA_RED = 4,           /* red */
    EGA_MAGENTA = 5,       /* magenta */
    EGA_BROWN = 20,        /* brown */
    EGA_LIGHTGRAY = 7,     /* light grey */
    EGA_DARKGRAY = 56,     /* dark grey */
    EGA_LIGHTBLUE = 57,    /* light blue */
    EGA_LIGHTGREEN = 58,   /* light green */
    EGA_LIGHTCYAN = 59,    /* light cyan */
    EGA_LIGHTRED = 60,     /* light red */
    EGA_LIGHTMAGENTA = 61, /* light magenta */
    EGA_YELLOW = 62,       /* yellow */
    EGA_WHITE = 63         /* white */
};

/* Line styles for setlinestyle. */
enum line_styles {
    SOLID_LINE = 0,   /* solid */
    DOTTED_LINE = 1,  /* dotted */
    CENTER_LINE = 2,  /* long and short dashes */
    DASHED_LINE = 3,  /* dashed */
    USERBIT_LINE = 4  /* the 16-bit pattern given */
};

/* Line widths for setlinestyle. */
enum line_widths {
    NORM_WIDTH = 1,  /* one pixel */
    THICK_WIDTH = 3  /* three pixels */
};

/* Fonts for settextstyle. */
enum font_names {
    DEFAULT_FONT = 0,    /* the 8 x 8 bit-mapped font */
    TRIPLEX_FONT = 1,    /* stroked triplex */
    SMALL_FONT = 2,      /* stroked small */
    SANS_SERIF_FONT = 3, /* stroked sans-serif */
    GOTHIC_FONT = 4,     /* stroked gothic */
    SCRIPT_FONT = 5,     /* stroked script */
    SIMPLEX_FONT = 6,    /* stroked simplex */
    TRIPLEX_SCR_FONT = 7,/* stroked triplex script */
    COMPLEX_FONT = 8,    /* stroked complex */
    EUROPEAN_FONT = 9,   /* stroked european */
    BOLD_FONT = 10       /* stroked bold */
};

/* Text directions for settextstyle. */
#define HORIZ_DIR 0
/* Text rotated a quarter turn counter-clockwise, reading upwards. */
#define VERT_DIR 1
/* The character size that uses setusercharsize's factors. */
#define USER_CHAR_SIZE 0

/* Fill patterns for setfillstyle. */
enum fill_patterns {
    EMPTY_FILL = 0,      /* the background colour */
    SOLID_FILL = 1,      /* solid */
    LINE_FILL = 2,       /* --- */
    LTSLASH_FILL = 3,    /* /// */
    SLASH_FILL = 4,      /* /// thick */
    BKSLASH_FILL = 5,    /* \\\ thick */
    LTBKSLASH_FILL = 6,  /* \\\ */
    HATCH_FILL = 7,      /* light hatch */
    XHATCH_FILL = 8,     /* heavy cross-hatch */
    INTERLEAVE_FILL = 9, /* interleaving lines */
    WIDE_DOT_FILL = 10,  /* widely spaced dots */
    CLOSE_DOT_FILL = 11, /* closely spaced dots */
    USER_FILL = 12       /* setfillpattern's pattern */
};

/* Operators of putimage; the first two are also setwritemode's modes. */
enum putimage_ops {
    COPY_PUT = 0, /* copy */
    XOR_PUT = 1,  /* exclusive or with the screen */
    OR_PUT = 2,   /* or with the screen */
    AND_PUT = 3,  /* and with the screen */
    NOT_PUT = 4   /* copy the inverse */
};

/* Text justification for settextjustify. */
enum text_just {
    LEFT_TEXT = 0,   /* left of the text at the point */
    CENTER_TEXT = 1, /* centred on the point */
    RIGHT_TEXT = 2,  /* right of the text at the point */
    BOTTOM_TEXT = 0, /* bottom of the text at the point */
    TOP_TEXT = 2     /* top of the text at the point */
};

/* The highest colour number of a palette. */
#define MAXCOLORS 15

/* A palette: its size and the hardware colour of each entry. */
struct palettetype {
    unsigned char size;                /* entries in use */
    signed char colors[MAXCOLORS + 1]; /* EGA colour numbers; -1 in setallpalette keeps an entry */
};

/* The line settings, as getlinesettings reports them. */
struct linesettingstype {
    int linestyle;     /* one of line_styles */
    unsigned upattern; /* the pattern of USERBIT_LINE */
    int thickness;     /* one of line_widths */
};

/* The text settings, as gettextsettings reports them. */
struct textsettingstype {
    int font;      /* one of font_names */
    int direction; /* HORIZ_DIR or VERT_DIR */
    int charsize;  /* magnification */
    int horiz;     /* horizontal justification */
    int vert;      /* vertical justification */
};

/* The fill settings, as getfillsettings reports them. */
struct fillsettingstype {
    int pattern; /* one of fill_patterns */
    int color;   /* the fill colour */
};

/* A point of a polygon. */
struct pointtype {
    int x; /* across */
    int y; /* down */
};

/* The viewport, in screen coordinates. */
struct viewporttype {
    int left;   /* left column */
    int top;    /* top row */
    int right;  /* right column, included */
    int bottom; /* bottom row, included */
    int clip;   /* nonzero when drawing is clipped to it */
};

/* Where the last arc was drawn. */
struct arccoordstype {
    int x;      /* centre, across */
    int y;      /* centre, down */
    int xstart; /* start point, across */
    int ystart; /* start point, down */
    int xend;   /* end point, across */
    int yend;   /* end point, down */
};

/* Starting and ending. */

/* Starts graphics: boots the emulated PC on its host the first time, then
   sets the driver and mode asked for (DETECT: VGA, VGAHI). The driver and
   all ten stroked fonts are linked in; the path ("" the current folder) is
   searched only for the fonts' own files (TRIP.CHR ... BOLD.CHR), which
   settextstyle reads in place of the linked look-alikes where they are
   there. On failure *graphdriver holds the error code, as graphresult
   does. */
void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
/* Ends graphics and the run on the host: the final screenshot and dump are
   written and the window closes. */
void closegraph(void);
/* The adapter and its best mode (VGA, VGAHI), without starting graphics:
   before initgraph no window opens for it. */
void detectgraph(int *graphdriver, int *graphmode);
/* The code of the last failure, then grOk until the next one. */
int graphresult(void);
/* The text of a result code. */
char *grapherrormsg(int errorcode);
/* Registers a linked driver (EGAVGA_driver); returns its number. */
int registerbgidriver(void (*driver)(void));
/* Registers a linked font (triplex_font, ...), or a .CHR file read into
   memory; returns its number (11 on for a font not one of the ten), or
   grInvalidFont for bytes that are no font. */
int registerbgifont(void (*font)(void));
/* Registers a .CHR file read into memory, as registerbgifont does. */
int registerfarbgifont(void *font);
/* The EGA and VGA driver, linked into every program. */
void EGAVGA_driver(void);
/* The triplex font, linked into every program. */
void triplex_font(void);
/* The small font, linked into every program. */
void small_font(void);
/* The sans-serif font, linked into every program. */
void sansserif_font(void);
/* The gothic font, linked into every program. */
void gothic_font(void);
/* Adds a driver file to the table; this PC loads none, so grError. */
int installuserdriver(const char *name, int (*detect)(void));
/* Adds a stroked font file (.CHR) at the path `name` to the table and
   returns its font number (11 on; the same path again, the same number;
   grError when twenty are in). settextstyle reads the file when it first
   selects the font: grFontNotFound when it is not there, grInvalidFont when
   it is damaged. */
int installuserfont(const char *name);
/* Sets the size of the buffer graphics allocate at initgraph; returns the
   size before. Ignored while graphics run. */
unsigned setgraphbufsize(unsigned bufsize);
/* The graphics library's memory hook; a program may define its own. */
void *_graphgetmem(unsigned size);
/* The graphics library's memory hook; a program may define its own. */
void _graphfreemem(void *ptr, unsigned size);

/* Modes and drivers. */

/* The mode set by initgraph or setgraphmode. */
int getgraphmode(void);
/* Switches to another mode of the driver, clearing the screen and setting
   every setting to its default. */
void setgraphmode(int mode);
/* The highest mode number of the driver. */
int getmaxmode(void);
/* The name of a mode of the driver. */
char *getmodename(int mode_number);
/* The lowest and highest mode of a driver (CURRENT_DRIVER: the one in use). */
void getmoderange(int graphdriver, int *lomode, int *himode);
/* The name of the driver in use. */
char *getdrivername(void);
/* Resets every setting to its default, keeping the mode. */
void graphdefaults(void);
/* Back to the text screen until setgraphmode. */
void restorecrtmode(void);
/* The highest column of the screen. */
int getmaxx(void);
/* The highest row of the screen. */
int getmaxy(void);

/* Colours and palette. */

/* The drawing colour of lines, outlines and text. */
void setcolor(int color);
/* The drawing colour. */
int getcolor(void);
/* The highest colour number. */
int getmaxcolor(void);
/* The background: palette entry 0 takes the colour of entry `color`. */
void setbkcolor(int color);
/* The background colour last set. */
int getbkcolor(void);
/* The palette as it was at initgraph. */
struct palettetype *getdefaultpalette(void);
/* Copies the palette in force. */
void getpalette(struct palettetype *palette);
/* How many entries the palette has. */
int getpalettesize(void);
/* Sets palette entry `colornum` to hardware colour `color`. */
void setpalette(int colornum, int color);
/* Sets every palette entry from `palette`; -1 keeps an entry. */
void setallpalette(const struct palettetype *palette);
/* Sets a colour register of the VGA (the top 6 bits of each value count). */
void setrgbpalette(int colornum, int red, int green, int blue);

/* Drawing settings. */

/* Line style, user pattern and thickness of lines and outlines. */
void setlinestyle(int linestyle, unsigned upattern, int thickness);
/* Copies the line settings. */
void getlinesettings(struct linesettingstype *lineinfo);
/* COPY_PUT or XOR_PUT, for lines, rectangles and polylines. */
void setwritemode(int mode);
/* The fill pattern and colour of bars, polygons and fills. */
void setfillstyle(int pattern, int color);
/* A fill pattern of 8 rows, the top bit leftmost, in `color`. */
void setfillpattern(const char *upattern, int color);
/* Copies the user fill pattern's 8 rows. */
void getfillpattern(char *pattern);
/* Copies the fill settings. */
void getfillsettings(struct fillsettingstype *fillinfo);
/* The aspect ratio that circles, arcs and pie slices are drawn with. */
void getaspectratio(int *xasp, int *yasp);
/* Replaces the aspect ratio. */
void setaspectratio(int xasp, int yasp);

/* Viewport and pages. */

/* Sets the viewport in screen coordinates, clipping to it when `clip`;
   the current position moves to its corner. */
void setviewport(int left, int top, int right, int bottom, int clip);
/* Copies the viewport. */
void getviewsettings(struct viewporttype *viewport);
/* Fills the viewport with the background. */
void clearviewport(void);
/* Fills the screen with the background. */
void cleardevice(void);
/* The page that drawing goes to. */
void setactivepage(int page);
/* The page that is shown. */
void setvisualpage(int page);
/* The page that drawing goes to. */
int getactivepage(void);
/* The page that is shown. */
int getvisualpage(void);

/* The current position. */

/* Moves the current position. */
void moveto(int x, int y);
/* Moves the current position by (dx, dy). */
void moverel(int dx, int dy);
/* The current position, across. */
int getx(void);
/* The current position, down. */
int gety(void);

/* Lines and shapes. */

/* A line between two points, both included. */
void line(int x1, int y1, int x2, int y2);
/* A line from the current position, which moves to its end. */
void lineto(int x, int y);
/* A line from the current position by (dx, dy), which moves there. */
void linerel(int dx, int dy);
/* A rectangle's outline. */
void rectangle(int left, int top, int right, int bottom);
/* `numpoints` points joined by lines; `polypoints` holds x, y pairs. */
void drawpoly(int numpoints, const int *polypoints);
/* A filled polygon, outlined. */
void fillpoly(int numpoints, const int *polypoints);
/* A filled rectangle, without outline. */
void bar(int left, int top, int right, int bottom);
/* A filled and outlined bar with a depth; `topflag` 0 leaves its top off. */
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
/* A pixel. */
void putpixel(int x, int y, int color);
/* The colour of a pixel. An int, so that comparing it with an int colour
   draws no warning. */
int getpixel(int x, int y);

/* Curves and fills; angles in degrees counter-clockwise from 3 o'clock. */

/* A circle. */
void circle(int x, int y, int radius);
/* A circular arc. */
void arc(int x, int y, int stangle, int endangle, int radius);
/* A filled and outlined slice of a circle. */
void pieslice(int x, int y, int stangle, int endangle, int radius);
/* An elliptical arc. */
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
/* A filled and outlined ellipse. */
void fillellipse(int x, int y, int xradius, int yradius);
/* A filled and outlined slice of an ellipse. */
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
/* Where the last arc was drawn. */
void getarccoords(struct arccoordstype *arccoords);
/* Fills the region around (x, y) bounded by the colour `border`. */
void floodfill(int x, int y, int border);

/* Text. */

/* Font, direction and size of text. */
void settextstyle(int font, int direction, int charsize);
/* Justification of text about its point. */
void settextjustify(int horiz, int vert);
/* Copies the text settings. */
void gettextsettings(struct textsettingstype *texttypeinfo);
/* The stroked fonts' size factors, for USER_CHAR_SIZE. */
void setusercharsize(int multx, int divx, int multy, int divy);
/* Text at the current position. */
void outtext(const char *textstring);
/* Text at (x, y). */
void outtextxy(int x, int y, const char *textstring);
/* The width of a text in pixels. */
int textwidth(const char *textstring);
/* The height of a text in pixels. */
int textheight(const char *textstring);

/* Images. */

/* The bytes getimage writes for a rectangle; 0xFFFF when over 64K (or a
   side over 65536 pixels), which getimage refuses with grError. */
unsigned imagesize(int left, int top, int right, int bottom);
/* Copies a rectangle of the screen into `bitmap`. */
void getimage(int left, int top, int right, int bottom, void *bitmap);
/* Puts an image from getimage at (left, top) with an operator. */
void putimage(int left, int top, const void *bitmap, int op);

/* The compiler library's random numbers, as classic programs use them:
   the old compilers' generator, whose rand and srand the classic library
   puts in place of the C library's, so that srand reseeds random and a
   seed gives the same numbers on every host. The first seed is 1. */

/* A number from 0 to n - 1, rand() * n / 32768 (0 when n is not positive). */
int kirra_bgi_random(int n);
/* Seeds rand and random from the clock, srand of its seconds: the emulated
   PC's while graphics run (headless the script's virtual clock, so a
   scripted run gives the same numbers every time), the computer's before. */
void kirra_bgi_randomize(void);

/* The extensions of the Windows BGI (WinBGIm) that later BGI programs use,
   on the emulated PC's mouse driver (INT 33h) and keyboard. */

/* Opens graphics as initgraph does (VGA, VGAHI), for a window of `width` x
   `height`: the screen's top left part, the viewport clipped to it, and
   getmaxx and getmaxy its last column and row. The screen is 640 x 480, so
   a larger size ends the program with one line on standard error and exit
   code 2; 0 stands for the whole screen's width or height. The mouse
   pointer is shown. Returns the window's number, 0, or -1 when graphics
   could not start (graphresult tells why). In C++ the title, position and
   flags of the Windows BGI are taken and ignored: there is one screen, of
   one page. */
#ifndef __cplusplus
int initwindow(int width, int height);
#endif
int kirra_bgi_initwindow(int width, int height, const char *title, int left, int top, int dbflag,
                         int closeflag);
/* The widest and highest window there can be: the screen, 640 x 480. */
int getmaxwidth(void);
int getmaxheight(void);

/* Mouse events by kind, the Windows message numbers. A double click comes
   as WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP: the second
   press within 500 ms and 2 pixels of the first is the double click. The
   emulated mouse has two buttons, so the middle one's events never come. A
   wheel turn is WM_MOUSEWHEEL, and also WM_WHEELUP (away from the user) or
   WM_WHEELDOWN (towards), read from the driver's wheel count (function 3's
   BH, the INT 33h wheel extension) whenever a mouse call looks; a driver
   without a wheel reads 0 and gives none. */
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
/* The wheel's name in SDL_bgi's programs: any turn. */
#define WM_WHEEL WM_MOUSEWHEEL
#define WM_WHEELUP 4
#define WM_WHEELDOWN 5
/* What getmouseclick gives for x and y when no event of the kind waits. */
#define NO_CLICK -1

/* Whether an event of `kind` waits, leaving it there. Each kind keeps its
   latest event only (the Windows BGI's default): a new one replaces it.
   Every mouse call is one of the program's polls, so a loop of them alone
   lets the user and a script act. */
int ismouseclick(int kind);
/* Takes the waiting event of `kind` and gives where it happened in screen
   coordinates; x and y are NO_CLICK when none waits, untouched for a kind
   that is not a mouse event. */
void getmouseclick(int kind, int *x, int *y);
/* Forgets the waiting event of `kind`. */
void clearmouseclick(int kind);
/* Where the pointer is now, in screen coordinates. */
int mousex(void);
int mousey(void);

/* A colour given as red, green and blue (0 to 255 each) as one of the
   sixteen the screen shows: the nearest of the default palette (the least
   sum of squared differences; a tie goes to the lower number), so that an
   exact palette colour gives its own number. RGB is the same. */
int COLOR(int r, int g, int b);

#ifdef __cplusplus
}

/* initwindow as the Windows BGI declares it in C++. */
inline int initwindow(int width, int height, const char *title = "Windows BGI", int left = 0, int top = 0,
                      bool dbflag = false, bool closeflag = true)
{
    return kirra_bgi_initwindow(width, height, title, left, top, dbflag, closeflag);
}

/* getmouseclick as the Windows BGI declares it in C++, by reference. */
inline void getmouseclick(int kind, int &x, int &y)
{
    getmouseclick(kind, &x, &y);
}
#endif

#ifndef RGB
#define RGB(r, g, b) COLOR(r, g, b)
#endif

/* The keys getch gives after its 0 for a key without a character: their
   BIOS scan codes, as under DOS (F11 and F12 come from the enhanced
   keyboard; names beyond the Windows BGI's are Kirra's). */
#define KEY_HOME 71
#define KEY_UP 72
#define KEY_PGUP 73
#define KEY_LEFT 75
#define KEY_CENTER 76
#define KEY_RIGHT 77
#define KEY_END 79
#define KEY_DOWN 80
#define KEY_PGDN 81
#define KEY_INSERT 82
#define KEY_DELETE 83
#define KEY_F1 59
#define KEY_F2 60
#define KEY_F3 61
#define KEY_F4 62
#define KEY_F5 63
#define KEY_F6 64
#define KEY_F7 65
#define KEY_F8 66
#define KEY_F9 67
#define KEY_F10 68
#define KEY_F11 133
#define KEY_F12 134

/* random(n) and randomize() as the classic compilers' stdlib.h has them. */
#define random(n) kirra_bgi_random(n)
/* Seeds random(n) from the clock. */
#define randomize() kirra_bgi_randomize()
/* rand's largest number, the old compilers' 15 bits. */
#undef RAND_MAX
#define RAND_MAX 0x7FFF

#endif
