// What the image kind reads of a file without decoding it: the format, by
// signature and header, and the header's size, depth and alpha.
//
// PNG: the 8-byte signature, then an IHDR chunk of 13 bytes whose CRC
// matches, with a width and height of 1 to 2^31 - 1, a bit depth allowed
// for its colour type, and compression, filter and interlace methods the
// format defines. Alpha: a colour type with an alpha channel, or a tRNS
// chunk before the image data. JPEG: the SOI marker, then well-formed
// segments up to a start-of-frame (SOFn) with a non-zero size and 1 to 4
// components; alpha: never.
//
// Bytes that start like an image but break the rules are not one (a text
// renamed to .png is not). A JPEG whose frame header lies beyond the bytes
// given (a large metadata segment first) is one when every segment given is
// well-formed, with `complete` false and no size.
#ifndef IMAGE_FORMAT_H
#define IMAGE_FORMAT_H

#include <cstddef>
#include <string>

struct ImageHeader {
  enum Format { kNone, kPng, kJpeg };
  Format format = kNone;
  // Whether the size, depth and alpha below were read.
  bool complete = false;
  long width = 0;
  long height = 0;
  int bitsPerSample = 0;  // per channel: 1 to 16
  int channels = 0;       // 1 to 4, alpha included
  bool alpha = false;
  // Why the bytes are no image (kNone); empty otherwise.
  std::string error;

  int BitsPerPixel() const { return bitsPerSample * channels; }
  // "PNG", "JPEG" or "none".
  const char* FormatName() const;
};

// Reads `size` bytes at `data` (null: none); never reads past them.
ImageHeader ImageHeaderOf(const unsigned char* data, std::size_t size);

#endif
