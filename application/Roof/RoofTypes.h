// Stream registration of everything in the roof folder: faces, roof and
// ceiling faces, panels and the roof.
#pragma once

// Registers the stream types of faces, roof and ceiling faces, panels and the
// roof; calling it again does nothing.
void RegisterRoofTypes();
