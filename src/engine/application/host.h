// The outside world (clock, time zone, network, device, storage) as the application is handed it.
#pragma once

#include <string>

namespace Engine {

/// What the device's storage does with a write. Only a test makes it refuse; a real device refuses by itself.
enum class Storage { Writable, Full, ReadOnly };

struct DeviceFacts {
    std::string Model = "Desktop";
    std::string OperatingSystem = "Linux";
    /// A two-letter code, such as "de".
    std::string Language = "en";
    int MemoryMegabytes = 8192;
    int ProcessorCount = 8;
    int ProcessorMegahertz = 3000;
    /// OpenGL ES reports neither of these; the defaults describe any desktop graphics card.
    int GraphicsMemoryMegabytes = 1024;
    int ShaderLevel = 50;
    /// A desktop display's, on both axes; a phone port reads the display's own.
    float DotsPerInch = 96.0f;
    /// As the processor names itself, such as "AMD Ryzen 7 5800X 8-Core Processor"; empty when it does not.
    std::string ProcessorType;
    /// The engine draws on one thread and resolves multisampled targets itself.
    bool MultiThreadedRendering = false;
    bool MultisampleAutoResolve = false;
};

/// The outside world as the game sees it. Nothing else reads the wall clock, the time zone, the network's state or the
/// device from the system, so a test can decide them all.
class Host {
public:
    virtual ~Host() = default;

    /// Seconds since 1970, UTC.
    virtual double UnixTime() const = 0;
    virtual int UtcOffsetSeconds() const = 0;

    /// Told of each frame's length.
    virtual void Advance(double /*seconds*/) {}

    bool Online = true;
    DeviceFacts Device;
    Engine::Storage Storage = Engine::Storage::Writable;
};

/// The real machine. It is always online: the cloud services are embedded.
class SystemHost final : public Host {
public:
    SystemHost();

    double UnixTime() const override;
    int UtcOffsetSeconds() const override;
};

/// A machine whose clock moves only with the frames, or when it is told to.
class SteppedHost final : public Host {
public:
    double UnixTime() const override { return Now; }
    int UtcOffsetSeconds() const override { return UtcOffset; }
    void Advance(double seconds) override { Now += seconds; }

    /// Monday 3 March 2025, 10:00.
    double Now = 1740996000.0;
    int UtcOffset = 0;
};

}  // namespace Engine
