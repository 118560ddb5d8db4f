// The kit's engine on OpenAL Soft's null backend: devices, stop events, sources, positions,
// and files that are not what they claim.

#include "sound/kit/KitTestSupport.h"
#include "support/OwnProcess.h"
#include "support/RowName.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

using namespace VE;
using namespace VE::Test;
using SoundKit::EStopEventCause;

namespace {

// An engine on the null backend plays files held in memory, and a recorder collects the stop
// events that the tests check. Play starts a sound and attaches the recorder; after that the tests
// must call update, or a call that stops everything, for events to arrive. Sounds run in real
// time, so waiting for an end means updating in a loop. Two helpers forge an Ogg stream with a
// false length for the damaged-file cases.
struct TNullBackendKit {
    std::shared_ptr<CBytesFactory> files = std::make_shared<CBytesFactory>();
    std::unique_ptr<SoundKit::CEngine> engine;
    CStopEvents stops;

    TNullBackendKit() {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        // The backend has to be chosen before this call, because OpenAL Soft looks at the variable
        // when it starts. The result can be null, so each test checks the engine before using
        // Play, which does not.
        engine = SoundKit::createIrrKlangDevice(SoundKit::EDriver::Default);
        if (engine) engine->addFileFactory(files);
        files->Add("short.ogg", SoundFixture("tone_100ms.ogg"));
        files->Add("long.ogg", SoundFixture("tone_2s.ogg"));
    }

    std::shared_ptr<SoundKit::CSound> Play(const std::string& name, bool loop, std::shared_ptr<void> data = {}) {
        // The sound is already running when the receiver is attached. That loses nothing, since
        // events are sent from update and not at the moment a sound ends.
        std::shared_ptr<SoundKit::CSound> sound = engine->play2D(name, loop, false);
        if (sound) sound->setSoundStopEventReceiver(&stops, std::move(data));
        return sound;
    }
};

// The Ogg CRC: polynomial 0x04c11db7, not reflected, starting at 0.
uint32_t OggCrc(const std::string& bytes) {
    uint32_t crc = 0;
    for (unsigned char byte : bytes) {
        // Each byte enters at the top, and eight shifts move it through. For the single byte 0x01,
        // seven shifts bring its bit to the top, and the eighth drops it and leaves 0x04c11db7.
        crc ^= uint32_t(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The stream with its last page claiming (libvorbisfile believes it from the second audio
// page on) `frames` as its end, the page's checksum redone.
std::string WithLastGranule(std::string ogg, uint64_t frames) {
    // The last page runs from the last "OggS" to the end of the data, so the stream must hold at
    // least one page.
    const size_t page = ogg.rfind("OggS");
    // The end position is stored in bytes 6 to 13, lowest byte first. Five hours at 44100 Hz are
    // 793800000 frames, 0x2F506D40, written as 40 6D 50 2F and four zeros.
    for (int i = 0; i < 8; ++i) ogg[page + 6 + size_t(i)] = char(frames >> (8 * i));
    // Ogg computes the checksum with its own four bytes set to zero, so they are cleared before
    // the sum and filled in afterwards. With a wrong sum the decoder would reject the page.
    ogg.replace(page + 22, 4, 4, '\0');
    const uint32_t crc = OggCrc(ogg.substr(page));
    for (int i = 0; i < 4; ++i) ogg[page + 22 + size_t(i)] = char(crc >> (8 * i));
    return ogg;
}

}  // namespace

TEST(SoundKitEngine, WithoutAnOutputDeviceOnlyTheNullDriverStarts) {
    if (!RunsInThisProcess()) return;  // OpenAL reads its backends once
    ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    // The default driver reports a missing device by returning null; the caller has to ask for the
    // null driver itself.
    EXPECT_EQ(SoundKit::createIrrKlangDevice(SoundKit::EDriver::Default), nullptr);

    std::unique_ptr<SoundKit::CEngine> null = SoundKit::createIrrKlangDevice(SoundKit::EDriver::Null);
    ASSERT_TRUE(null);
    EXPECT_EQ(null->getDriverName(), "NULL");
    auto files = std::make_shared<CBytesFactory>();
    files->Add("short.ogg", SoundFixture("tone_100ms.ogg"));
    null->addFileFactory(files);
    // The file is there and the factory is set, so it is the driver that gives no sound. The calls
    // below must still work on such an engine.
    EXPECT_EQ(null->play2D("short.ogg", false, false), nullptr);
    null->update();
    null->stopAllSounds();
    null->removeAllSoundSources();
}

TEST(SoundKitEngine, TheDeviceListNamesTheBackendsDevice) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    const SoundKit::CSoundDeviceList devices = SoundKit::createSoundDeviceList();
    ASSERT_EQ(devices.getDeviceCount(), 1);
    EXPECT_EQ(devices.getDeviceDescription(0), "No Output");
    // An index past the end gives an empty text instead of failing.
    EXPECT_EQ(devices.getDeviceDescription(1), "");
}

TEST(SoundKitEngine, StopEventsComeFromUpdateAndStopAllNeverFromStop) {
    TNullBackendKit kit;
    ASSERT_TRUE(kit.engine);
    std::shared_ptr<SoundKit::CSound> first = kit.Play("long.ogg", true);
    std::shared_ptr<SoundKit::CSound> second = kit.Play("long.ogg", true);
    ASSERT_TRUE(first && second);

    first->stop();
    // Stopping twice must not lead to two events. Neither call reports anything; stopAllSounds
    // then delivers one event for each sound, and the update after it adds none.
    first->stop();
    EXPECT_TRUE(kit.stops.events.empty());
    kit.engine->stopAllSounds();
    ASSERT_EQ(kit.stops.events.size(), 2u);
    EXPECT_EQ(kit.stops.events[0].sound, first.get());
    EXPECT_EQ(kit.stops.events[0].cause, EStopEventCause::StoppedByProgram);
    EXPECT_EQ(kit.stops.events[1].sound, second.get());
    kit.engine->update();
    EXPECT_EQ(kit.stops.events.size(), 2u);
}

TEST(SoundKitEngine, AFinishedSoundReportsOnceAndFreesItsUserData) {
    TNullBackendKit kit;
    ASSERT_TRUE(kit.engine);
    auto data = std::make_shared<int>(7);
    // The weak pointer watches the data without owning it. The test's only owner is moved into
    // Play, so the pointer expires once the kit lets go.
    std::weak_ptr<int> watch = data;
    ASSERT_TRUE(kit.Play("short.ogg", false, std::move(data)));
    ASSERT_TRUE(WaitFor([&] {
        kit.engine->update();
        return !kit.stops.events.empty();
    }));
    EXPECT_EQ(kit.stops.events[0].cause, EStopEventCause::Finished);
    EXPECT_EQ(*static_cast<int*>(kit.stops.events[0].userData), 7);
    EXPECT_TRUE(watch.expired());
    kit.engine->update();
    EXPECT_EQ(kit.stops.events.size(), 1u);
}

TEST(SoundKitEngine, RemovingTheSourcesStopsEverySoundAndForgetsTheirNames) {
    TNullBackendKit kit;
    ASSERT_TRUE(kit.engine);
    EXPECT_TRUE(kit.engine->addSoundSourceFromFile("long.ogg"));
    // The result tells whether the name was new. Playing a file registers its name as well, which
    // is why adding "short.ogg" fails below.
    EXPECT_FALSE(kit.engine->addSoundSourceFromFile("long.ogg"));
    ASSERT_TRUE(kit.Play("long.ogg", true));
    ASSERT_TRUE(kit.Play("short.ogg", false));
    EXPECT_FALSE(kit.engine->addSoundSourceFromFile("short.ogg"));

    // The events arrive during this call, without an update, and carry a cause of their own.
    // Afterwards the names count as new again.
    kit.engine->removeAllSoundSources();
    ASSERT_EQ(kit.stops.events.size(), 2u);
    EXPECT_EQ(kit.stops.events[0].cause, EStopEventCause::SourceRemoved);
    EXPECT_TRUE(kit.engine->addSoundSourceFromFile("long.ogg"));
}

TEST(SoundKitEngine, ALoopedSoundsPositionStaysWithinTheTrack) {
    TNullBackendKit kit;
    ASSERT_TRUE(kit.engine);
    // Starting paused makes the position exactly 0 when it is read, before real time can move it.
    std::shared_ptr<SoundKit::CSound> sound = kit.engine->play2D("short.ogg", true, true);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->getPlayLength(), 100u);
    EXPECT_EQ(sound->getPlayPosition(), 0u);
    sound->setIsPaused(false);
    int wraps = 0;
    uint32_t last = 0;
    ASSERT_TRUE(WaitFor([&] {
        kit.engine->update();
        const uint32_t position = sound->getPlayPosition();
        EXPECT_LT(position, 100u);
        // A position lower than the last one means the loop began again. One that kept counting
        // over the rounds would reach 100 and fail the check above.
        if (position < last) ++wraps;
        last = position;
        return wraps >= 2;
    }));
    EXPECT_TRUE(kit.stops.events.empty());
}

TEST(SoundKitEngine, EveryFileOpensThroughTheFactoryOncePerPlay) {
    TNullBackendKit kit;
    ASSERT_TRUE(kit.engine);
    ASSERT_TRUE(kit.Play("short.ogg", false));
    ASSERT_TRUE(kit.Play("short.ogg", false));
    // Two plays give two opens, so the kit does not keep the bytes of an earlier play.
    EXPECT_EQ(kit.files->opens, 2);
}

// One damaged file. The bytes "missing" are a marker: no file is added at all, which differs from
// a file with no bytes.
struct TBadFileRow {
    const char* name;
    std::string bytes;
    bool plays;  // a sound comes back
};

class SoundKitBadFile : public testing::TestWithParam<TBadFileRow> {};

TEST_P(SoundKitBadFile, GivesNoSoundOrOneThatEnds) {
    TNullBackendKit kit;
    ASSERT_TRUE(kit.engine);
    if (GetParam().bytes != "missing") kit.files->Add("bad.ogg", GetParam().bytes);
    std::shared_ptr<SoundKit::CSound> sound = kit.Play("bad.ogg", true);
    ASSERT_EQ(sound != nullptr, GetParam().plays);
    if (!sound) return;
    // Looped, so only a stream that decodes to nothing ends by itself; the others are stopped.
    if (sound->getPlayLength() > 0) sound->stop();
    // One wait serves both endings: a stopped loop reports at an update, and a stream without
    // audio finishes by itself.
    EXPECT_TRUE(WaitFor([&] {
        kit.engine->update();
        return !kit.stops.events.empty();
    }));
}

// The first four fail on opening; 100 bytes end within the headers. The cut at 9000 bytes, the
// stream without audio and the false length all open, so they must give a sound.
INSTANTIATE_TEST_SUITE_P(
    Rows, SoundKitBadFile,
    testing::Values(TBadFileRow{"Missing", "missing", false}, TBadFileRow{"NoBytes", "", false},
                    TBadFileRow{"NotOgg", "RIFF....WAVEfmt this is no sound", false},
                    TBadFileRow{"HeadersCutShort", SoundFixture("tone_2s.ogg").substr(0, 100), false},
                    TBadFileRow{"CutInTheMiddle", SoundFixture("tone_2s.ogg").substr(0, 9000), true},
                    TBadFileRow{"NoLength", SoundFixture("empty.ogg"), true},
                    TBadFileRow{"ClaimsHours", WithLastGranule(SoundFixture("tone_2s.ogg"), 44100ull * 3600 * 5), true}),
    RowName());

TEST(SoundKitEngine, AHeaderClaimingHoursStillEndsWithItsAudio) {
    TNullBackendKit kit;
    ASSERT_TRUE(kit.engine);
    kit.files->Add("hours.ogg", WithLastGranule(SoundFixture("tone_2s.ogg"), 44100ull * 3600 * 5));
    std::shared_ptr<SoundKit::CSound> sound = kit.Play("hours.ogg", false);
    ASSERT_TRUE(sound);
    // The length comes from the forged end position: 793800000 / 44100 = 18000 seconds.
    EXPECT_EQ(sound->getPlayLength(), 5u * 3600 * 1000);
    // Four seconds leave room for the two seconds of real audio, but not for the claimed five
    // hours.
    EXPECT_TRUE(WaitFor([&] {
        kit.engine->update();
        return !kit.stops.events.empty();
    }, std::chrono::seconds(4)));
}
