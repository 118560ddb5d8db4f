#pragma once
// A render animator that plays an Ogg Theora video on its widget: the whole file is read and
// demultiplexed when it is attached; each update at most one frame is decoded into the
// animator's own texture, which is drawn over the widget's four screen corners. After the
// last frame the picture stays until the widget's render animators are cleared. A file
// without a playable Theora stream (missing, another format, no frame rate) draws nothing.
// It cannot be copied.

#include "core/PathTemplate.h"
#include "scenery/animator/AnimatorBase.h"
#include "scenery/animator/TheoraStream.h"

#include <cstdint>
#include <memory>

namespace VE {

class CSpriteStandalone;

class CVideoPlayerAnimator : public CAnimatorBase {
public:
    // The play flag: frames are decoded while it is not 0; 1 becomes 0 at the video's end.
    CVideoPlayerAnimator(const TPathTemplate& path, int32_t play);
    ~CVideoPlayerAnimator() override;

    // Reads the file through the resource file system and reads its headers (I/O,
    // allocates the whole file and the frame texture). Throws XVideoHeaderError for a
    // Theora stream whose headers are broken or cut short.
    void Attach(IWidget* widget) override;
    // Per frame: the next frame once a frame period has passed since the last one, then the
    // picture over the widget at alpha 5 or more. Always true.
    bool Update(uint64_t now) override;

    bool HasStream() const { return m_stream.HasStream(); }
    uint64_t GetFramePeriod() const { return m_framePeriod; }
    int32_t GetPlayFlag() const { return m_play; }
    CSpriteStandalone* GetFrameSprite() const { return m_frame.get(); }

protected:
    // The decoded picture; false on a decoder error.
    virtual bool ReadPicture(yuv_buffer& picture) { return m_stream.ReadPicture(picture); }

private:
    void NextFrame();
    // The decoded picture into the frame texture. A decoder error is fatal: its error entry,
    // then the application is asked to end with a failure.
    void CopyFrame();

    CTheoraStream m_stream;
    TPathTemplate m_path;
    int32_t m_play;
    bool m_framePending = false;
    uint64_t m_framePeriod = 0;
    uint64_t m_lastFrameTime = 0;
    std::unique_ptr<CSpriteStandalone> m_frame;
};

}  // namespace VE
