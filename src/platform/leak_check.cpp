#include "platform/leak_check.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace rf::leak_check {

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
namespace {
int Pin(dl_phdr_info* info, size_t, void*) {
  // Loading an already loaded library again only adds the no-unload mark.
  if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}
}  // namespace

void KeepLoadedLibraries() { dl_iterate_phdr(&Pin, nullptr); }
#else
void KeepLoadedLibraries() {}
#endif

}  // namespace rf::leak_check
