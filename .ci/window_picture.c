/* Tells which of several pictures an X window is showing, for the real-window walks
 * that have no other way to see where the game is.
 *
 * Usage: window_picture WINDOW-ID TOP Y1 Y2 PICTURE...
 *
 * The window shows a 368-pixel-wide game screen enlarged by a whole factor. Each
 * PICTURE is a 24-bit BMP file, taken as drawn with its top at game row TOP and
 * scrolled left by any amount its width allows (a course wider than the screen), or
 * "rgb:R,G,B" for a screen filled with one colour, or "FILE:SX,SY,W,H@X,Y" for the
 * W x H part of a BMP file at SX,SY drawn at X,Y (a cell of a sheet; every pixel of it
 * is compared, wherever the rows are). The game rows Y1 to Y2 - 1 are compared, every
 * fourth pixel; a pixel agrees when each channel is within 24 (the
 * game draws in 16-bit colour). Magenta picture pixels are transparent and skipped.
 *
 * Prints "INDEX SCROLL PERCENT" for the best match: INDEX counts the PICTUREs from 1,
 * PERCENT is the share of compared pixels that agree. A "find:R,G,B" argument is no
 * picture: it adds a line "X Y COUNT" after that one, COUNT the pixels of rows Y1 to
 * Y2 - 1 within 12 of that colour on each channel (a racer's shirt) and X, Y their mean
 * place on the game screen (-1 -1 0 when there are none). Status 1 when the window
 * cannot be read. With WINDOW_PICTURE_SAVE set, the game screen as read is also written to
 * that file as a 24-bit BMP, for a person to look at. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A colour looked for is nearer than a picture compared: the courses hold colours 16 to
 * 24 away from the first racer's shirt. */
enum { kGameWidth = 368, kStep = 4, kTolerance = 24, kFindTolerance = 12 };

struct Picture {
  int width, height;
  unsigned char* rgb; /* top row first */
};

static int ReadLe(const unsigned char* p, int bytes) {
  int v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

static int LoadBmp(const char* path, struct Picture* out) {
  FILE* f = fopen(path, "rb");
  if (f == NULL) return 0;
  unsigned char header[54];
  if (fread(header, 1, sizeof header, f) != sizeof header || header[0] != 'B' || header[1] != 'M' ||
      ReadLe(header + 28, 2) != 24) {
    fclose(f);
    return 0;
  }
  const int offset = ReadLe(header + 10, 4);
  const int width = ReadLe(header + 18, 4);
  int height = ReadLe(header + 22, 4);
  const int topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
    fclose(f);
    return 0;
  }
  const int stride = (width * 3 + 3) & ~3;
  unsigned char* row = malloc((size_t)stride);
  out->rgb = malloc((size_t)width * (size_t)height * 3);
  out->width = width;
  out->height = height;
  fseek(f, offset, SEEK_SET);
  for (int y = 0; y < height; ++y) {
    if (fread(row, 1, (size_t)stride, f) != (size_t)stride) {
      fclose(f);
      free(row);
      return 0;
    }
    const int to = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      unsigned char* px = out->rgb + ((size_t)to * (size_t)width + (size_t)x) * 3;
      px[0] = row[x * 3 + 2];
      px[1] = row[x * 3 + 1];
      px[2] = row[x * 3];
    }
  }
  free(row);
  fclose(f);
  return 1;
}

static void SaveBmp(const char* path, const unsigned char* screen, int rows) {
  FILE* f = fopen(path, "wb");
  if (f == NULL) return;
  const int stride = kGameWidth * 3;
  const int size = 54 + stride * rows;
  unsigned char header[54] = {'B', 'M'};
  const int fields[][3] = {{2, size, 4}, {10, 54, 4}, {14, 40, 4}, {18, kGameWidth, 4},
                           {22, rows, 4}, {26, 1, 2},  {28, 24, 2}, {34, stride * rows, 4}};
  for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i) {
    for (int b = 0; b < fields[i][2]; ++b) header[fields[i][0] + b] = (unsigned char)(fields[i][1] >> (8 * b));
  }
  fwrite(header, 1, sizeof header, f);
  for (int y = rows - 1; y >= 0; --y) {
    for (int x = 0; x < kGameWidth; ++x) {
      const unsigned char* s = screen + ((size_t)y * kGameWidth + (size_t)x) * 3;
      const unsigned char bgr[3] = {s[2], s[1], s[0]};
      fwrite(bgr, 1, 3, f);
    }
  }
  fclose(f);
}

struct Best {
  int index, scroll, percent;
};

/* Keeps the first picture and scroll with the highest share of agreeing pixels. */
static void Consider(struct Best* best, int agree, int compared, int index, int scroll) {
  const int percent = compared > 0 ? agree * 100 / compared : 0;
  if (percent > best->percent) {
    best->percent = percent;
    best->index = index;
    best->scroll = scroll;
  }
}

static int Near(int a, int b) { return abs(a - b) <= kTolerance; }

static int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long bits = mask >> shift;
  const unsigned long v = (pixel >> shift) & bits;
  return (int)(v * 255 / bits);
}

int main(int argc, char** argv) {
  if (argc < 6) {
    fprintf(stderr, "usage: %s WINDOW-ID TOP Y1 Y2 PICTURE...\n", argv[0]);
    return 2;
  }
  const Window window = (Window)strtoul(argv[1], NULL, 0);
  const int top = atoi(argv[2]), y1 = atoi(argv[3]), y2 = atoi(argv[4]);
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < kGameWidth) {
    fprintf(stderr, "cannot read the window\n");
    return 1;
  }
  const int scale = attributes.width / kGameWidth;
  const int rows = attributes.height / scale;
  XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                            (unsigned)attributes.height, AllPlanes, ZPixmap);
  if (image == NULL) {
    fprintf(stderr, "cannot read the window's pixels\n");
    return 1;
  }
  /* The screen as the game drew it: one window pixel per game pixel. */
  const int from = y1 < 0 ? 0 : y1, to = y2 > rows ? rows : y2;
  unsigned char* screen = calloc((size_t)kGameWidth * (size_t)(rows > 0 ? rows : 1) * 3, 1);
  const char* save = getenv("WINDOW_PICTURE_SAVE");
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < kGameWidth; ++x) {
      const unsigned long p = XGetPixel(image, x * scale + scale / 2, y * scale + scale / 2);
      unsigned char* s = screen + ((size_t)y * kGameWidth + (size_t)x) * 3;
      s[0] = (unsigned char)Channel(p, image->red_mask);
      s[1] = (unsigned char)Channel(p, image->green_mask);
      s[2] = (unsigned char)Channel(p, image->blue_mask);
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  if (save != NULL) SaveBmp(save, screen, rows);

  struct Best best = {0, 0, -1};
  char found[4096] = "";
  size_t foundLength = 0;
  for (int i = 5; i < argc; ++i) {
    int r, g, b;
    if (sscanf(argv[i], "find:%d,%d,%d", &r, &g, &b) == 3) {
      long sumX = 0, sumY = 0, count = 0;
      for (int y = from; y < to; ++y) {
        for (int x = 0; x < kGameWidth; ++x) {
          const unsigned char* s = screen + ((size_t)y * kGameWidth + (size_t)x) * 3;
          if (abs(s[0] - r) > kFindTolerance || abs(s[1] - g) > kFindTolerance ||
              abs(s[2] - b) > kFindTolerance) {
            continue;
          }
          sumX += x;
          sumY += y;
          ++count;
        }
      }
      if (foundLength < sizeof found - 64) {
        foundLength += (size_t)snprintf(found + foundLength, sizeof found - foundLength, "%ld %ld %ld\n",
                                        count > 0 ? sumX / count : -1, count > 0 ? sumY / count : -1, count);
      }
      continue;
    }
    if (sscanf(argv[i], "rgb:%d,%d,%d", &r, &g, &b) == 3) {
      int agree = 0, compared = 0;
      for (int y = from; y < to; y += kStep) {
        for (int x = 0; x < kGameWidth; x += kStep) {
          const unsigned char* s = screen + ((size_t)y * kGameWidth + (size_t)x) * 3;
          ++compared;
          agree += Near(s[0], r) && Near(s[1], g) && Near(s[2], b);
        }
      }
      Consider(&best, agree, compared, i - 4, 0);
      continue;
    }
    char path[4096];
    int sx, sy, w, h, px, py;
    if (sscanf(argv[i], "%4095[^:]:%d,%d,%d,%d@%d,%d", path, &sx, &sy, &w, &h, &px, &py) == 7) {
      struct Picture sheet;
      if (!LoadBmp(path, &sheet)) {
        fprintf(stderr, "cannot read %s as a 24-bit BMP\n", path);
        continue;
      }
      int agree = 0, compared = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const int gx = px + x, gy = py + y;
          if (sx + x >= sheet.width || sy + y >= sheet.height || gx < 0 || gx >= kGameWidth || gy < 0 ||
              gy >= rows) {
            continue;
          }
          const unsigned char* p = sheet.rgb + ((size_t)(sy + y) * (size_t)sheet.width + (size_t)(sx + x)) * 3;
          if (p[0] == 255 && p[1] == 0 && p[2] == 255) continue;
          const unsigned char* s = screen + ((size_t)gy * kGameWidth + (size_t)gx) * 3;
          ++compared;
          agree += Near(s[0], p[0]) && Near(s[1], p[1]) && Near(s[2], p[2]);
        }
      }
      free(sheet.rgb);
      Consider(&best, agree, compared, i - 4, 0);
      continue;
    }
    struct Picture pic;
    if (!LoadBmp(argv[i], &pic)) {
      fprintf(stderr, "cannot read %s as a 24-bit BMP\n", argv[i]);
      continue;
    }
    const int scrolls = pic.width > kGameWidth ? pic.width - kGameWidth : 0;
    for (int scroll = 0; scroll <= scrolls; ++scroll) {
      int agree = 0, compared = 0;
      for (int y = from; y < to; y += kStep) {
        const int py = y - top;
        if (py < 0 || py >= pic.height) continue;
        for (int x = 0; x < kGameWidth && x + scroll < pic.width; x += kStep) {
          const unsigned char* p = pic.rgb + ((size_t)py * (size_t)pic.width + (size_t)(x + scroll)) * 3;
          if (p[0] == 255 && p[1] == 0 && p[2] == 255) continue;
          const unsigned char* s = screen + ((size_t)y * kGameWidth + (size_t)x) * 3;
          ++compared;
          agree += Near(s[0], p[0]) && Near(s[1], p[1]) && Near(s[2], p[2]);
        }
      }
      Consider(&best, agree, compared, i - 4, scroll);
    }
    free(pic.rgb);
  }
  free(screen);
  printf("%d %d %d\n%s", best.index, best.scroll, best.percent < 0 ? 0 : best.percent, found);
  return 0;
}
