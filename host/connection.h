// Connects two components' IConnectionPoints through host proxies, as DAWs do: every message
// reaches its peer on the UI thread (at once when sent there, otherwise through the run loop).
#pragma once

#include "host/refcounted.h"
#include "host/runloop.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <memory>
#include <mutex>

namespace ozu
{
namespace host
{

// One direction: what the sender calls notify on, forwarding to the receiver.
class ConnectionProxy : public RefCounted<Steinberg::Vst::IConnectionPoint>
{
public:
	ConnectionProxy (Steinberg::Vst::IConnectionPoint* sender,
	                 Steinberg::Vst::IConnectionPoint* receiver, RunLoop& runLoop);

	//--- IConnectionPoint
	// connect: the proxy is wired at construction; answers kResultFalse.
	Steinberg::tresult PLUGIN_API connect (Steinberg::Vst::IConnectionPoint* other) override;
	// disconnect with the sender or the receiver cuts the proxy; later messages are dropped.
	Steinberg::tresult PLUGIN_API disconnect (Steinberg::Vst::IConnectionPoint* other) override;
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override;

	// Cuts the proxy: drops both ends. Messages still queued are then dropped.
	void cut ();
	bool isConnected () const;

private:
	virtual ~ConnectionProxy () = default;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> currentReceiver () const;
	void deliver (Steinberg::Vst::IMessage* message);

	mutable std::mutex mutex;
	Steinberg::Vst::IConnectionPoint* sender; // for recognising it only; the sender holds us
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> receiver;
	Steinberg::IPtr<RunLoop> runLoop;
};

// Both directions between two components (typically processor and controller). connect() calls
// each side's connect with the proxy towards the other; disconnect() (and the destructor) undoes
// it.
class Connection
{
public:
	Connection (Steinberg::Vst::IConnectionPoint* first, Steinberg::Vst::IConnectionPoint* second,
	            RunLoop& runLoop);
	~Connection ();
	Connection (const Connection&) = delete;
	Connection& operator= (const Connection&) = delete;

	// Answers whether both sides accepted.
	bool connect ();
	void disconnect ();

private:
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> first;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> second;
	Steinberg::IPtr<ConnectionProxy> towardsSecond; // handed to first
	Steinberg::IPtr<ConnectionProxy> towardsFirst;  // handed to second
	bool connected{false};
};

// Connects `a` and `b` if both answer IConnectionPoint; null otherwise.
std::unique_ptr<Connection> connectComponents (Steinberg::FUnknown* a, Steinberg::FUnknown* b,
                                               RunLoop& runLoop);

} // namespace host
} // namespace ozu
