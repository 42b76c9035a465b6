#pragma once
// Support for the leak checker of sanitizer builds.
namespace rf::leak_check {

// In a sanitizer build, keeps every shared library loaded so far in memory
// until the process ends. System libraries (the GL driver, D-Bus) unload
// themselves on shutdown; what they leak is then reported without a module
// name, and no suppression for system libraries can match it. Does nothing
// in other builds.
void KeepLoadedLibraries();

}  // namespace rf::leak_check
