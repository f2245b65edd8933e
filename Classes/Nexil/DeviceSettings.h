#pragma once

#include <string>

// The shell's answers about the device. Each text is computed once and kept
// for the life of the process; returned texts stay owned by the caches.

// The unique identifier: the random installation id kept in the
// application's documents folder (no hardware address is read); null when
// it can be neither read nor stored.
const char* ShellDeviceUniqueIdentifier();
// Fills the vendor identifier cache (the installation id).
void ShellVendorIdentifier();
const char* ShellSystemName();
const char* ShellSystemVersion();
// The hardware model text (the machine name of the system).
const char* ShellDeviceModel();
// The generation code of the model; 0 (unknown) is not cached.
int ShellDeviceGeneration();
float ShellScreenDPI();
// The rendering size the player settings' target resolution asks for.
void ShellTargetRenderingSize(int* width, int* height);
// The device's text property of the name ("systemName", "systemVersion",
// "model", "localizedModel"); null for another name.
const char* ShellDeviceStringProperty(const char* name);

// The rules behind the answers, for any model and screen.
int DeviceGenerationForModel(const std::string& model);
float ScreenDPIForModel(const std::string& model, int generation, float screenScale);
void TargetRenderingSizeFor(int targetResolution, int generation, int screenWidth, int screenHeight, int* width,
                            int* height);

// Where the facts come from; the defaults ask the system (uname,
// /etc/os-release). Tests install their own.
struct DeviceFactsSource
{
    std::string (*model)() = nullptr;
    std::string (*systemName)() = nullptr;
    std::string (*systemVersion)() = nullptr;
};
void SetDeviceFactsSource(const DeviceFactsSource& source);
// Tests only: the process otherwise keeps its answers.
void ResetDeviceSettingsCaches();

// The file holding the installation id, inside the folder.
constexpr const char* kInstallationIdFileName = "installation-id";
