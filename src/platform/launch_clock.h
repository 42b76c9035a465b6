#pragma once
// Time since the program was loaded, for start-up figures in the log.
namespace rf::launch {

long long MillisecondsSince();

}  // namespace rf::launch
