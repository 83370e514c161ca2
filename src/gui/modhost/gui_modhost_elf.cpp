// What the host reads from a module file before it lets the loader near
// it: that the file holds every byte its loadable segments need, the
// module's stamp (the dynamic symbol table names its address, the loadable
// segments map it to file bytes; the table is found through the dynamic
// segment, as the loader finds it, so a file without section headers is
// read too), and what the module exports. Every offset and size read from
// the file is checked against the file's length before use. A file that is
// not a 64-bit ELF of this machine's byte order is left to the loader,
// which refuses it; one without the stamp's symbol has no stamp (the host
// refuses it).
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gui/interf/gui_interf_module.h"
#include "gui/modhost/gui_modhost_image.h"

namespace {

// Copies a T at `offset`; false when it does not lie inside the bytes.
template <class T>
bool At(const std::string& bytes, std::uint64_t offset, T& out) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

bool Native(const Elf64_Ehdr& eh) {
  const unsigned char data = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
                                 ? ELFDATA2LSB
                                 : ELFDATA2MSB;
  return std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
         eh.e_ident[EI_CLASS] == ELFCLASS64 && eh.e_ident[EI_DATA] == data &&
         (eh.e_shnum == 0 || eh.e_shentsize == sizeof(Elf64_Shdr)) &&
         eh.e_phentsize == sizeof(Elf64_Phdr);
}

// The file offset of `size` bytes at virtual address `vaddr`, from the
// loadable segment that holds them in the file.
bool FileOffset(const std::string& bytes, const Elf64_Ehdr& eh,
                std::uint64_t vaddr, std::uint64_t size, std::uint64_t& out) {
  for (unsigned i = 0; i < eh.e_phnum; ++i) {
    Elf64_Phdr ph;
    if (!At(bytes, eh.e_phoff + std::uint64_t{i} * sizeof ph, ph)) return false;
    if (ph.p_type != PT_LOAD || vaddr < ph.p_vaddr) continue;
    const std::uint64_t into = vaddr - ph.p_vaddr;
    if (into > ph.p_filesz || ph.p_filesz - into < size) continue;
    out = ph.p_offset + into;
    return true;
  }
  return false;
}

}  // namespace

bool qel_GuiModHostSegmentsPresent(const std::string& bytes,
                                   std::string& reason) {
  Elf64_Ehdr eh;
  if (!At(bytes, 0, eh) || !Native(eh)) return true;
  std::uint64_t need = 0;
  for (unsigned i = 0; i < eh.e_phnum; ++i) {
    Elf64_Phdr ph;
    if (!At(bytes, eh.e_phoff + std::uint64_t{i} * sizeof ph, ph)) {
      need = ~std::uint64_t{0};
      break;
    }
    if (ph.p_type != PT_LOAD && ph.p_type != PT_DYNAMIC) continue;
    const std::uint64_t end = ph.p_offset + ph.p_filesz;
    need = end < ph.p_offset ? ~std::uint64_t{0} : std::max(need, end);
  }
  if (need <= bytes.size()) return true;
  reason = "the file is cut short (" + std::to_string(bytes.size()) +
           " bytes, its segments need " +
           (need == ~std::uint64_t{0} ? std::string("more")
                                      : std::to_string(need)) +
           "): is a build still writing it?";
  return false;
}

namespace {

// Calls fn(sym, name) for each symbol of the dynamic symbol table, `name`
// zero-terminated inside the bytes (symbols whose name does not lie there
// are passed over), until fn returns true. False when the file is not a
// native ELF or its tables do not lie inside the bytes.
template <class Fn>
bool ForEachDynSym(const std::string& bytes, Fn fn) {
  Elf64_Ehdr eh;
  if (!At(bytes, 0, eh) || !Native(eh)) return false;
  for (unsigned i = 0; i < eh.e_shnum; ++i) {
    Elf64_Shdr sh;
    if (!At(bytes, eh.e_shoff + std::uint64_t{i} * sizeof sh, sh)) return false;
    if (sh.sh_type != SHT_DYNSYM || sh.sh_entsize != sizeof(Elf64_Sym)) continue;
    Elf64_Shdr strtab;
    if (!At(bytes, eh.e_shoff + std::uint64_t{sh.sh_link} * sizeof strtab,
            strtab) ||
        strtab.sh_offset > bytes.size() ||
        bytes.size() - strtab.sh_offset < strtab.sh_size)
      return false;
    const char* names = bytes.data() + strtab.sh_offset;
    const std::uint64_t cnt = sh.sh_size / sizeof(Elf64_Sym);
    for (std::uint64_t s = 0; s < cnt; ++s) {
      Elf64_Sym sym;
      if (!At(bytes, sh.sh_offset + s * sizeof sym, sym)) return false;
      if (sym.st_name >= strtab.sh_size ||
          std::memchr(names + sym.st_name, '\0', strtab.sh_size - sym.st_name) ==
              nullptr)
        continue;
      if (fn(sym, names + sym.st_name)) return true;
    }
    return true;
  }
  return false;
}

// Calls fn(sym, name) for each symbol of the dynamic symbol table as the
// loader finds it: through the dynamic segment (DT_SYMTAB, DT_STRTAB, and
// the symbol count from DT_HASH or DT_GNU_HASH), so a file without section
// headers is read as it is loaded. False when the file has no dynamic
// segment or its tables do not lie inside the bytes.
template <class Fn>
bool ForEachLoaderSym(const std::string& bytes, Fn fn) {
  Elf64_Ehdr eh;
  if (!At(bytes, 0, eh) || !Native(eh)) return false;
  Elf64_Phdr dyn{};
  bool found = false;
  for (unsigned i = 0; i < eh.e_phnum && !found; ++i) {
    if (!At(bytes, eh.e_phoff + std::uint64_t{i} * sizeof dyn, dyn)) return false;
    found = dyn.p_type == PT_DYNAMIC;
  }
  if (!found || dyn.p_offset > bytes.size() || bytes.size() - dyn.p_offset < dyn.p_filesz)
    return false;
  std::uint64_t symtab = 0, strtab = 0, strsz = 0, syment = 0, hash = 0, gnuHash = 0;
  for (std::uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dyn.p_filesz; at += sizeof(Elf64_Dyn)) {
    Elf64_Dyn entry;
    if (!At(bytes, dyn.p_offset + at, entry)) return false;
    if (entry.d_tag == DT_NULL) break;
    if (entry.d_tag == DT_SYMTAB) symtab = entry.d_un.d_ptr;
    if (entry.d_tag == DT_STRTAB) strtab = entry.d_un.d_ptr;
    if (entry.d_tag == DT_STRSZ) strsz = entry.d_un.d_val;
    if (entry.d_tag == DT_SYMENT) syment = entry.d_un.d_val;
    if (entry.d_tag == DT_HASH) hash = entry.d_un.d_ptr;
    if (entry.d_tag == DT_GNU_HASH) gnuHash = entry.d_un.d_ptr;
  }
  std::uint64_t names = 0;
  if (symtab == 0 || syment != sizeof(Elf64_Sym) ||
      !FileOffset(bytes, eh, strtab, strsz, names))
    return false;
  const std::uint64_t most = bytes.size() / sizeof(Elf64_Sym);
  std::uint64_t cnt = 0;
  std::uint64_t off = 0;
  if (hash != 0) {
    std::uint32_t head[2];
    if (!FileOffset(bytes, eh, hash, sizeof head, off) || !At(bytes, off, head)) return false;
    cnt = head[1];  // nchain: one per symbol
  } else if (gnuHash != 0) {
    // The last symbol is at the end of the chain of the highest bucket.
    std::uint32_t head[4];  // nbuckets, symoffset, bloom words, bloom shift
    if (!FileOffset(bytes, eh, gnuHash, sizeof head, off) || !At(bytes, off, head) ||
        head[0] > most)
      return false;
    const std::uint64_t buckets = gnuHash + sizeof head + std::uint64_t{head[2]} * 8;
    std::uint64_t last = 0;
    for (std::uint32_t b = 0; b < head[0]; ++b) {
      std::uint32_t bucket;
      if (!FileOffset(bytes, eh, buckets + std::uint64_t{b} * 4, 4, off) ||
          !At(bytes, off, bucket))
        return false;
      last = std::max<std::uint64_t>(last, bucket);
    }
    cnt = head[1];
    if (last >= head[1]) {
      const std::uint64_t chains = buckets + std::uint64_t{head[0]} * 4;
      for (std::uint64_t idx = last; idx < most; ++idx) {
        std::uint32_t value;
        if (!FileOffset(bytes, eh, chains + (idx - head[1]) * 4, 4, off) ||
            !At(bytes, off, value))
          return false;
        if ((value & 1) != 0) {
          cnt = idx + 1;
          break;
        }
      }
    }
  } else {
    return false;
  }
  if (cnt > most || !FileOffset(bytes, eh, symtab, cnt * sizeof(Elf64_Sym), off))
    return false;
  const char* text = bytes.data() + names;
  for (std::uint64_t s = 0; s < cnt; ++s) {
    Elf64_Sym sym;
    if (!At(bytes, off + s * sizeof sym, sym)) return false;
    if (sym.st_name >= strsz ||
        std::memchr(text + sym.st_name, '\0', strsz - sym.st_name) == nullptr)
      continue;
    if (fn(sym, text + sym.st_name)) return true;
  }
  return true;
}

}  // namespace

bool qel_GuiModHostIsNativeElf(const std::string& bytes) {
  // The identification only: a file whose headers are odd beyond it must
  // still show a stamp before the loader sees it.
  Elf64_Ehdr eh;
  const unsigned char data = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
                                 ? ELFDATA2LSB
                                 : ELFDATA2MSB;
  return At(bytes, 0, eh) && std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
         eh.e_ident[EI_CLASS] == ELFCLASS64 && eh.e_ident[EI_DATA] == data;
}

bool qel_GuiModHostReadStamp(const std::string& bytes,
                             qel_CGuiInterfModuleStamp& stamp) {
  Elf64_Ehdr eh;
  if (!At(bytes, 0, eh)) return false;
  bool found = false;
  const auto take = [&](const Elf64_Sym& sym, const char* name) {
    if (sym.st_shndx == SHN_UNDEF || sym.st_size < sizeof stamp ||
        std::strcmp(name, QEL_GUI_INTERF_MODULE_STAMP_NAME) != 0)
      return false;
    std::uint64_t offset;
    found = FileOffset(bytes, eh, sym.st_value, sizeof stamp, offset) &&
            At(bytes, offset, stamp);
    return true;
  };
  // Where the loader looks first, so that section headers (which the
  // loader never reads, and a file may lack or fake) cannot hide the
  // stamp; the section table only for a file without a dynamic segment.
  if (!ForEachLoaderSym(bytes, take) || !found) ForEachDynSym(bytes, take);
  return found;
}

bool qel_GuiModHostReadExports(const std::string& bytes,
                               qel_CGuiModHostExports& exports) {
  exports = qel_CGuiModHostExports();
  // Made by the linker in every shared library, not by the module's code.
  static const char* const kLinkerMade[] = {"_init", "_fini", "_edata", "_end",
                                            "__bss_start"};
  const std::size_t prefix = std::strlen(QEL_GUI_INTERF_MODULE_PREFIX);
  return ForEachDynSym(bytes, [&](const Elf64_Sym& sym, const char* name) {
    const unsigned bind = ELF64_ST_BIND(sym.st_info);
    const unsigned type = ELF64_ST_TYPE(sym.st_info);
    if (sym.st_shndx == SHN_UNDEF || *name == '\0' || type == STT_SECTION ||
        type == STT_FILE ||
        (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE))
      return false;
    if (bind == STB_GNU_UNIQUE && exports.unique++ == 0) exports.firstUnique = name;
    if (std::strncmp(name, QEL_GUI_INTERF_MODULE_PREFIX, prefix) == 0) return false;
    for (const char* made : kLinkerMade)
      if (std::strcmp(name, made) == 0) return false;
    if (exports.extra++ == 0) exports.firstExtra = name;
    return false;
  });
}
