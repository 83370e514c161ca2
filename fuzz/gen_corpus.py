#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Seeds are small: ASCII, well-formed text of each width, and ill-formed input
(truncated, overlong, encoded surrogates, out of range, lone surrogates),
some placed across the 16-byte blocks of the vector paths. Targets that read
UTF-16 take UTF-16LE; targets that use the input both ways get both sets.
Running it again reproduces the same files.
"""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))


def utf8_seeds():
    text = {
        "ascii_short": b"hello",
        "ascii_zero": b"a\x00b\x00\x7f",
        "ascii_long": b"The quick brown fox jumps over the lazy dog 0123456789",
        "greek": "Ελληνικά κείμενα".encode(),
        "cyrillic": "Съешь же ещё этих мягких булок".encode(),
        "cjk": "中文字符测试，日本語のテキスト".encode(),
        "hangul": "한국어 텍스트입니다".encode(),          # ED leads
        "devanagari": "हिन्दी पाठ".encode(),              # E0 leads
        "emoji": "😀🚀 ok 🎉".encode(),
        "mixed": "Hello мир 世界 😀 café naïve 日本 🚀 test".encode(),
        "bounds": "\u007f\u0080\u07ff\u0800\ud7ff\ue000\uffff\U00010000\U0010ffff".encode(),
        "lone_cont": b"a\x80b\xbf",
        "overlong2": b"\xc0\x80\xc1\xbf",
        "overlong3": b"\xe0\x80\x80\xe0\x9f\xbf",
        "overlong4": b"\xf0\x80\x80\x80\xf0\x8f\xbf\xbf",
        "surrogates": b"\xed\xa0\x80\xed\xbf\xbf",
        "above_max": b"\xf4\x90\x80\x80\xf7\xbf\xbf\xbf",
        "f5_ff": b"\xf5\xf8\x88\x80\x80\x80\xfe\xff",
        "trunc_end2": b"abc\xc3",
        "trunc_end3": b"abc\xe2\x82",
        "trunc_end4": b"abc\xf0\x9f\x98",
        "trunc_mid": b"\xe2\x82A\xf0\x9fB\xc3\xc3\xa9",
        "subparts": b"\x61\xf1\x80\x80\xe1\x80\xc2\x62\x80\x63\x80\xbf\x64",
        "subparts2": b"\xf4\x91\x92\x93\xff\x41\x80\xbf\x42",
        "block_cut3": b"a" * 15 + "€".encode() + b"b" * 16,
        "block_cut4": b"a" * 30 + "😀".encode() + b"b" * 16,
        "block_err": "жжжжжжж".encode() + b"\xe0\x80" + "жжжжжжжж".encode(),
    }
    return {k + ".u8": v for k, v in text.items()}


def le16(units):
    return b"".join(u.to_bytes(2, "little") for u in units)


def utf16_seeds():
    def of(s):
        return le16(list(memoryview(s.encode("utf-16-le")).cast("H")))

    text = {
        "ascii": of("plain ascii text, 0123456789 and more"),
        "zero": le16([0x61, 0, 0x62, 0]),
        "bmp": of("Съешь 中文 Ελληνικά"),
        "pairs": of("😀🚀🎉 \U0010ffff"),
        "mixed": of("Hello мир 世界 😀 café 日本 🚀 test"),
        "bounds": le16([0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFE, 0xFFFF]),
        "lone_high_end": le16([0x61, 0xD800]),
        "lone_high_mid": le16([0xD800, 0x41, 0xDBFF, 0xE9]),
        "lone_low": le16([0xDC00, 0x61, 0xDFFF]),
        "reversed": le16([0xDC00, 0xD800]),
        "high_high_low": le16([0xD800, 0xD800, 0xDC00]),
        "high_low_low": le16([0xD800, 0xDC00, 0xDC00]),
        "block_pair": le16([0x61] * 15 + [0xD83D, 0xDE00] + [0x62] * 16),
        "block_lone": le16([0x61] * 7 + [0xD800] + [0x62] * 24),
        "wide_units": le16([0xFF00, 0x0100, 0x8000, 0x41] * 5),
    }
    return {k + ".u16": v for k, v in text.items()}


def wide_seeds():
    """Units and 32-bit characters (read both ways by fuzz_wide)."""
    def le32(chars):
        return b"".join((c & 0xFFFFFFFF).to_bytes(4, "little") for c in chars)
    text = {
        "ascii": le32([0x61] * 40),
        "astral": le32([0x61] * 15 + [0x1F600] + [0x62] * 16 + [0x10FFFF]),
        "non_scalar": le32([0xD800, 0x41, 0xDFFF, 0x110000, 0xFFFFFFFF] * 4),
        "bmp": le32([0xE9, 0xFFFF, 0xE000, 0xD7FF] * 9),
    }
    return {**{k + ".u32": v for k, v in text.items()}, **utf16_seeds()}


TARGETS = {
    "fuzz_utf8_to_utf16": utf8_seeds,
    "fuzz_utf16_to_utf8": utf16_seeds,
    "fuzz_roundtrip": lambda: {**utf8_seeds(), **utf16_seeds()},
    "fuzz_icu_diff": lambda: {**utf8_seeds(), **utf16_seeds()},
    "fuzz_wide": wide_seeds,
}


def main():
    for target, seeds in TARGETS.items():
        folder = os.path.join(HERE, "corpus", target)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for name, data in sorted(seeds().items()):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
