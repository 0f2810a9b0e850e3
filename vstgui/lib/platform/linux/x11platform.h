// What an X11 frame needs from the program that embeds it: a run loop that watches the X
// connection's file descriptor and fires timers on the UI thread.
#pragma once

#include "../../vstguibase.h"
#include "../iplatformframe.h"

namespace VSTGUI
{
namespace X11
{

class IEventHandler
{
public:
	virtual ~IEventHandler () noexcept = default;
	virtual void onEvent () = 0;
};

class ITimerHandler
{
public:
	virtual ~ITimerHandler () noexcept = default;
	virtual void onTimer () = 0;
};

class IRunLoop : public virtual IReference
{
public:
	virtual bool registerEventHandler (int fd, IEventHandler* handler) = 0;
	virtual bool unregisterEventHandler (IEventHandler* handler) = 0;
	virtual bool registerTimer (uint64_t intervalMs, ITimerHandler* handler) = 0;
	virtual bool unregisterTimer (ITimerHandler* handler) = 0;
};

// Handed to CFrame::open: without a run loop an X11 frame cannot receive its events.
struct FrameConfig : IPlatformFrameConfig
{
	SharedPointer<IRunLoop> runLoop;
};

// The platform frame factory for parents of type kX11EmbedWindowID (see setPlatformFrameFactory).
IPlatformFrame* createFrame (IPlatformFrameCallback* frame, const CRect& size, void* parent,
                             PlatformType parentType, IPlatformFrameConfig* config);

} // namespace X11
} // namespace VSTGUI
