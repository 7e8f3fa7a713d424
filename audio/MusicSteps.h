#pragma once
// The music's start and stop sequences over the command-string calls they
// use, so that a test can answer the commands in place of the device.

namespace MainModule::music {

using SendString = unsigned (*)(const char* command, char* returnBuffer, unsigned returnLength,
                                void* callback);
using Execute = bool (*)(const char* command);

void Start(SendString send);
void Stop(Execute execute);

} // namespace MainModule::music
