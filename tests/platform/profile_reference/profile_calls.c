/* Runs profile calls on INI files and prints what they return, to find out
 * what the Windows profile functions do with a given file.
 *
 * Input (UTF-8, one call a line, fields separated by tabs; a tab, line feed,
 * carriage return or backslash in a field is written \t, \n, \r or \\):
 *   R <file> <section> <key> <default>   prints the value read
 *   W <file> <section> <key> <value>     writes a key
 *   E <file> <section>                   erases a section
 * Output (UTF-8): one line per R call, the value between '<' and '>', escaped
 * as the input. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static void unescape(char* text)
{
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (*in != '\\' || !in[1]) {
            *out++ = *in;
            continue;
        }
        ++in;
        *out++ = *in == 't' ? '\t' : *in == 'n' ? '\n' : *in == 'r' ? '\r' : *in;
    }
    *out = 0;
}

static WCHAR* widen(char* text)
{
    unescape(text);
    static WCHAR buffers[5][4096];
    static int next;
    WCHAR* out = buffers[next++ % 5];
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out, 4096);
    return out;
}

static void print(const WCHAR* text)
{
    char out[16384];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, NULL, NULL);
    putchar('<');
    for (const char* c = out; *c; ++c) {
        if (*c == '\t' || *c == '\n' || *c == '\r' || *c == '\\')
            printf("\\%c", *c == '\t' ? 't' : *c == '\n' ? 'n' : *c == '\r' ? 'r' : '\\');
        else
            putchar(*c);
    }
    puts(">");
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    FILE* input = fopen(argv[1], "rb");
    if (!input)
        return 2;
    char line[16384];
    while (fgets(line, sizeof line, input)) {
        line[strcspn(line, "\n")] = 0;
        char* fields[5] = {0};
        int count = 0;
        for (char* p = line; count < 5; ++count) {
            fields[count] = p;
            p = strchr(p, '\t');
            if (!p) {
                ++count;
                break;
            }
            *p++ = 0;
        }
        if (fields[0][0] == 'R' && count == 5) {
            WCHAR value[2048];
            GetPrivateProfileStringW(widen(fields[2]), widen(fields[3]), widen(fields[4]), value,
                                     2048, widen(fields[1]));
            print(value);
        } else if (fields[0][0] == 'W' && count == 5) {
            WritePrivateProfileStringW(widen(fields[2]), widen(fields[3]), widen(fields[4]),
                                       widen(fields[1]));
        } else if (fields[0][0] == 'E' && count == 3) {
            WritePrivateProfileStringW(widen(fields[2]), NULL, NULL, widen(fields[1]));
        } else {
            fprintf(stderr, "bad line: %s\n", line);
            return 2;
        }
    }
    fflush(stdout);
    return 0;
}
