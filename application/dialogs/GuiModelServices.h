// The model's questions and messages answered by the GUI layer: message boxes
// for messages, a Yes/No box for questions. The shell installs them at start;
// tests and script runs install their own answers instead.
#pragma once

// Sets ModelServices().ShowMessage and Confirm to the GUI layer's message boxes.
void InstallGuiModelServices();
