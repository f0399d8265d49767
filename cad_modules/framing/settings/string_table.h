// The wall module's string table: the texts its dialogs and messages take by number.
#pragma once

// Fills the module's string table (load_string_resource) with its texts, translated into the
// language the host runs in. The module does this when it is loaded; doing it again is harmless.
void install_string_table();
