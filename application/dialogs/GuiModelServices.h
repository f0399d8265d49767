// The model's questions and messages answered by the GUI layer: message boxes
// for messages, a Yes/No box for questions. The shell installs them at start;
// tests and script runs install their own answers instead.
#pragma once

// Sets ModelServices() to the GUI layer: message boxes for messages and questions, the input
// query for texts, the object property dialog for entities and the translation catalogue.
void InstallGuiModelServices();
