#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A launch image read from the application bundle: its resource name and
// RGBA pixels.
class LaunchImage
{
public:
    // The bundle's "<name>.png", or null when it is missing or not a PNG.
    static std::shared_ptr<LaunchImage> LoadFromBundle(const std::string& name);
    static std::shared_ptr<LaunchImage> LoadFromFile(const std::string& path, const std::string& name);

    const std::string& name() const { return m_Name; }
    uint32_t width() const { return m_Width; }
    uint32_t height() const { return m_Height; }
    const std::vector<uint8_t>& pixels() const { return m_Pixels; }

private:
    std::string m_Name;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    std::vector<uint8_t> m_Pixels;
};

// The folder the launch images are read from: the bundle (the data folder's parent).
std::string LaunchImageFolder();
