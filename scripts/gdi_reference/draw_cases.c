/* Draws each case of a case list with Windows GDI into a DIB section and
   prints its pixels as text: '.' background, '#' pen, 'o' brush, '?' other.
   Built with mingw-w64 and run under Wine by make_gdi_references.py. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#define SIDE 40
#define BACKGROUND RGB(255, 255, 255)
#define PEN RGB(255, 0, 0)
#define BRUSH RGB(0, 255, 0)

/* Stores up to most integers from text and returns how many it found. %n reports how many
   characters the last number took, so text moves past it. Reading stops at the first thing that is
   no integer: "3 4 x" gives 2. */
static int read_ints(const char *text, int *values, int most)
{
    int count = 0, used = 0;
    while (count < most && sscanf(text, "%d%n", &values[count], &used) == 1) {
        text += used;
        ++count;
    }
    return count;
}

static void draw_operation(HDC dc, char *operation, HPEN *pen)
{
    char verb[16] = {0};
    int used = 0, v[64];
    if (sscanf(operation, "%15s%n", verb, &used) != 1)
        return;
    int count = read_ints(operation + used, v, 64);
    if (strcmp(verb, "pen") == 0 || strcmp(verb, "dotpen") == 0 || strcmp(verb, "dashpen") == 0) {
        int style = strcmp(verb, "dotpen") == 0 ? PS_DOT : strcmp(verb, "dashpen") == 0 ? PS_DASH : PS_SOLID;
        HPEN made = CreatePen(style, v[0], PEN);
        SelectObject(dc, made);
        if (*pen)
            DeleteObject(*pen);
        *pen = made;
    } else if (strcmp(verb, "move") == 0) {
        MoveToEx(dc, v[0], v[1], NULL);
    } else if (strcmp(verb, "line") == 0) {
        LineTo(dc, v[0], v[1]);
    } else if (strcmp(verb, "rect") == 0) {
        Rectangle(dc, v[0], v[1], v[2], v[3]);
    } else if (strcmp(verb, "poly") == 0) {
        POINT points[32];
        for (int i = 0; i + 1 < count; i += 2) {
            points[i / 2].x = v[i];
            points[i / 2].y = v[i + 1];
        }
        Polygon(dc, points, count / 2);
    } else if (strcmp(verb, "pie") == 0) {
        Pie(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    }
}

static void draw_case(char *operations)
{
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = SIDE;
    info.bmiHeader.biHeight = -SIDE; /* top-down rows */
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = NULL;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    DWORD *pixels = bits;
    for (int i = 0; i < SIDE * SIDE; ++i)
        pixels[i] = 0x00FFFFFF;
    HBRUSH brush = CreateSolidBrush(BRUSH);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HPEN pen = NULL;
    HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
    /* As the old canvas set them: the brush colour behind dotted pens. */
    SetBkColor(dc, BRUSH);
    SetBkMode(dc, OPAQUE);
    /* strtok cuts the string in place and keeps its position between calls, so draw_operation must
       not call strtok itself. */
    for (char *operation = strtok(operations, ";"); operation; operation = strtok(NULL, ";"))
        draw_operation(dc, operation, &pen);
    /* GDI may hold drawing calls back in a batch; they must reach the bitmap before its memory is
       read directly. */
    GdiFlush();
    for (int y = 0; y < SIDE; ++y) {
        char row[SIDE + 1];
        for (int x = 0; x < SIDE; ++x) {
            /* The top byte carries no colour and is masked off. A DIB pixel has red in its high
               colour byte, the reverse of RGB(), so the red PEN reads back as 0xFF0000. */
            DWORD p = pixels[y * SIDE + x] & 0xFFFFFF;
            row[x] = p == 0xFFFFFF ? '.' : p == 0xFF0000 ? '#' : p == 0x00FF00 ? 'o' : '?';
        }
        row[SIDE] = 0;
        printf("%s\n", row);
    }
    /* The original objects go back first, so that the pen, brush and bitmap are no longer selected
       when they are deleted. */
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    if (pen)
        DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

int main(int argc, char **argv)
{
    FILE *cases = argc > 1 ? fopen(argv[1], "r") : NULL;
    if (!cases)
        return 1;
    char line[4096];
    while (fgets(line, sizeof line, cases)) {
        line[strcspn(line, "\r\n")] = 0;
        /* The first colon ends the name and starts the operations. Lines that begin with '#' or
           have no colon are skipped. */
        char *colon = strchr(line, ':');
        if (line[0] == '#' || !colon)
            continue;
        *colon = 0;
        printf("case %s\n", line);
        draw_case(colon + 1);
    }
    fclose(cases);
    return 0;
}
