// Handlers of the command table whose commands are still to be built. Each one tells the user
// so and changes nothing; a command's own unit replaces its declaration here when it lands.
#pragma once

// The shared body: prompts "\n<command> is not built yet...\n" for the command the user ran.
void not_built_yet();
