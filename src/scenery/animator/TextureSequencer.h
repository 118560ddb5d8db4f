#pragma once
// A flip-book over a widget: the numbered textures of a name pattern shown one after another
// at a frame rate (frame 0 may have its own delay), forwards or backwards, once, looping or
// ping-pong, optionally cross-fading neighbouring frames and keeping the last frame after
// the end. A render animator drawn on the widget's screen corners; it cannot be copied.

#include "core/PathTemplate.h"
#include "scenery/animator/AnimatorBase.h"

#include <array>
#include <memory>
#include <vector>

namespace VE {

class ISprite;

struct TSequencerParams {
    TPathTemplate path;            // texture names; "##" stands for the frame number 01 to 99
    std::vector<uint64_t> delays;  // own delay in ms per frame index
    float framerate = 15.0f;       // frames per second for frames without an own delay; 0 means 15
    bool loop = false;
    bool forward = true;
    bool pingpong = false;
    int32_t start = 0;  // index of the first frame shown
    bool playing = true;
    bool smooth = true;        // cross-fade neighbouring frames
    float smooth_part = 0.9f;  // share of a frame's delay after which it starts to fade out
    bool leave_last = false;   // keep drawing the last shown frame after the end
    uint64_t endTime = 0;      // absolute scene time at which a non-looping sequence ends
    uint64_t startTime = 0;    // absolute scene time at which the sequence starts
};

class CTextureSequencer : public CAnimatorBase {
public:
    explicit CTextureSequencer(const TSequencerParams& params);

    // The widget becomes the target (start is already absolute); the frames are looked up
    // once (I/O) and the first step is taken.
    void Attach(IWidget* widget) override;
    // Per frame: steps and draws; false once the sequence has ended, unless leave_last.
    bool Update(uint64_t now) override;
    EAnimatorType GetAnimatorType() const override { return EAnimatorType::Sequencer; }

    // One frame step in the playing direction.
    void Advance();
    uint64_t GetFrameDelay(int32_t index) const;
    // The sprite at the shown index; none when the index is outside the frames.
    ISprite* GetShownFrame() const { return FrameAt(m_shown); }

    size_t GetFrameCount() const { return m_frames.size(); }
    int32_t GetShownIndex() const { return m_shown; }
    int32_t GetNextIndex() const { return m_next; }
    uint64_t GetFrameTime() const { return m_frameTime; }

private:
    ISprite* FrameAt(int32_t index) const;
    void DrawFrame(int32_t index, uint32_t alpha, const std::array<irr::core::vector2df, 4>& corners) const;

    std::vector<std::shared_ptr<ISprite>> m_frames;
    TPathTemplate m_path;
    bool m_loop, m_forward, m_pingpong;
    int32_t m_shown, m_next;
    uint64_t m_endTime;
    uint64_t m_lastChange = 0;
    uint64_t m_frameTime;
    std::vector<uint64_t> m_delays;
    bool m_playing, m_smooth;
    float m_smoothPart;
    bool m_leaveLast;
};

}  // namespace VE
