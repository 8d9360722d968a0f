// A service that the frame loop steps once per frame, before frame tasks resume (web requests,
// audio fades): slow work reports its result there instead of blocking the frame.
#pragma once

namespace engine {

class FrameService {
public:
    virtual ~FrameService() = default;
    virtual void Poll() = 0;
    // Whether it has work under way that the next Poll may finish: the loop keeps frames coming.
    virtual bool Busy() const { return false; }
};

}  // namespace engine
