#include "image_format.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t Be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
         (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

unsigned Be16(const unsigned char* p) { return (unsigned{p[0]} << 8) | p[1]; }

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

ImageHeader Refused(const char* why) {
  ImageHeader header;
  header.error = why;
  return header;
}

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

ImageHeader Png(const unsigned char* data, std::size_t size) {
  // Signature (8), IHDR length and type (8), its 13 bytes, its CRC (4).
  if (size < 33) return Refused("PNG header cut short");
  if (Be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
    return Refused("PNG without IHDR first");
  if (Crc32(data + 12, 17) != Be32(data + 29)) return Refused("PNG IHDR CRC mismatch");
  const unsigned char* ihdr = data + 16;
  const std::uint32_t width = Be32(ihdr);
  const std::uint32_t height = Be32(ihdr + 4);
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
    return Refused("PNG size out of range");
  const int depth = ihdr[8];
  const int type = ihdr[9];
  int channels = 0;
  bool depthOk = depth == 8 || depth == 16;
  switch (type) {
    case 0: channels = 1; depthOk = depthOk || depth == 1 || depth == 2 || depth == 4; break;
    case 2: channels = 3; break;
    case 3: channels = 1; depthOk = depth != 16 && (depthOk || depth == 1 || depth == 2 || depth == 4); break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return Refused("PNG colour type unknown");
  }
  if (!depthOk) return Refused("PNG bit depth not allowed for its colour type");
  if (ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1)
    return Refused("PNG compression, filter or interlace method unknown");
  ImageHeader header;
  header.format = ImageHeader::kPng;
  header.complete = true;
  header.width = static_cast<long>(width);
  header.height = static_cast<long>(height);
  header.bitsPerSample = depth;
  header.channels = channels;
  header.alpha = type == 4 || type == 6;
  // A tRNS chunk before the image data gives the other types transparency.
  for (std::size_t at = 33; !header.alpha && at + 8 <= size;) {
    const std::uint32_t len = Be32(data + at);
    if (std::memcmp(data + at + 4, "IDAT", 4) == 0 || len > size) break;
    if (std::memcmp(data + at + 4, "tRNS", 4) == 0) {
      header.alpha = true;
      if (type != 3) header.channels += 1;  // a palette stays one index
    }
    at += 12 + static_cast<std::size_t>(len);
  }
  return header;
}

ImageHeader Jpeg(const unsigned char* data, std::size_t size) {
  std::size_t at = 2;
  while (at < size) {
    if (data[at] != 0xFF) return Refused("JPEG segment without a marker");
    while (at < size && data[at] == 0xFF) ++at;  // fill bytes
    if (at >= size) break;
    const unsigned char marker = data[at++];
    if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
      return Refused("JPEG without a frame header before its data");
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
    if (at + 2 > size) break;
    const unsigned len = Be16(data + at);
    if (len < 2) return Refused("JPEG segment length below 2");
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                       marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (len < 8) return Refused("JPEG frame header cut short");
      if (at + 8 > size) break;
      ImageHeader header;
      header.format = ImageHeader::kJpeg;
      header.bitsPerSample = data[at + 2];
      header.height = static_cast<long>(Be16(data + at + 3));
      header.width = static_cast<long>(Be16(data + at + 5));
      header.channels = data[at + 7];
      if (header.width == 0 || header.height == 0)
        return Refused("JPEG frame without a size");
      if (header.channels < 1 || header.channels > 4 ||
          (header.bitsPerSample != 8 && header.bitsPerSample != 12 &&
           header.bitsPerSample != 16))
        return Refused("JPEG frame with unknown precision or components");
      header.complete = true;
      return header;
    }
    at += len;
  }
  // Every segment given was well-formed; the frame header lies beyond.
  ImageHeader header;
  header.format = ImageHeader::kJpeg;
  return header;
}

}  // namespace

const char* ImageHeader::FormatName() const {
  return format == kPng ? "PNG" : format == kJpeg ? "JPEG" : "none";
}

ImageHeader ImageHeaderOf(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size == 0) return Refused("no bytes");
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return Png(data, size);
  if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    return Jpeg(data, size);
  return Refused("neither a PNG nor a JPEG signature");
}
