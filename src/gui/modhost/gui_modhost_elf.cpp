// What the host reads from a module file before it lets the loader near
// it: that the file holds every byte its loadable segments need, the
// module's stamp (the ELF dynamic symbol table names its address, the
// loadable segments map it to file bytes), and what the module exports. Every offset and size read from
// the file is checked against the file's length before use. A file that is
// not a 64-bit ELF of this machine's byte order is left to the loader,
// which refuses it; one without the stamp's symbol has no stamp (the host
// then checks the entry point's info after loading).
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
         eh.e_shentsize == sizeof(Elf64_Shdr) &&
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

}  // namespace

bool qel_GuiModHostReadStamp(const std::string& bytes,
                             qel_CGuiInterfModuleStamp& stamp) {
  Elf64_Ehdr eh;
  if (!At(bytes, 0, eh)) return false;
  bool found = false;
  ForEachDynSym(bytes, [&](const Elf64_Sym& sym, const char* name) {
    if (sym.st_shndx == SHN_UNDEF || sym.st_size < sizeof stamp ||
        std::strcmp(name, QEL_GUI_INTERF_MODULE_STAMP_NAME) != 0)
      return false;
    std::uint64_t offset;
    found = FileOffset(bytes, eh, sym.st_value, sizeof stamp, offset) &&
            At(bytes, offset, stamp);
    return true;
  });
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
