#pragma once
// The application's start-up registration: the first thing the process
// runs. It starts the message library, registers every library's
// registration record (VERSION_0 ... VERSION_18) and every command
// callback under its name, and installs the application's wind-up.

#include <string>

namespace app {

// The program's own registration record: name, description, version, two
// spare fields and the date, each at its record width.
void VERSION_0(std::string& name, std::string& description, std::string& version,
               std::string& update, std::string& fifth, std::string& date);

// Connects the layers before anything runs: the interface layer's hooks to
// the base services, and the front ends' entries to the start-up.
void install_hooks();

// The start-up registration.
void KDINST();

}  // namespace app
