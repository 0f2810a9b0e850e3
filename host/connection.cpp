/*
 * Connects two IConnectionPoints through one proxy per direction rather than directly, so the host
 * can cut either side off. Each ConnectionProxy passes notify on to its receiver: immediately on
 * the UI thread, otherwise posted to the run loop and delivered there only if it is still
 * connected. Connection owns both proxies. Its disconnect, also run on destruction, cuts the
 * proxies first so messages still queued are dropped, then tells each point to disconnect.
 */
#include "host/connection.h"

#include <memory>

namespace ozu
{
namespace host
{

using namespace Steinberg;
using Vst::IConnectionPoint;
using Vst::IMessage;

ConnectionProxy::ConnectionProxy (IConnectionPoint* sender, IConnectionPoint* receiver,
                                  RunLoop& runLoop)
    : sender (sender), receiver (receiver), runLoop (&runLoop)
{
}

// A proxy is wired only by its Connection, so connect requests are refused.
tresult PLUGIN_API ConnectionProxy::connect (IConnectionPoint* /*other*/)
{
	return kResultFalse;
}

tresult PLUGIN_API ConnectionProxy::disconnect (IConnectionPoint* other)
{
	{
		std::lock_guard<std::mutex> lock (mutex);
		// Only one of the proxy's two ends may disconnect it.
		if (!other || (other != sender && other != receiver.get ()))
			return kResultFalse;
	}
	cut ();
	return kResultOk;
}

void ConnectionProxy::cut ()
{
	IPtr<IConnectionPoint> oldReceiver;
	{
		std::lock_guard<std::mutex> lock (mutex);
		sender = nullptr;
		oldReceiver = receiver;
		receiver = nullptr;
	}
	// Released outside the lock: a component's destructor may call back into the proxy.
}

bool ConnectionProxy::isConnected () const
{
	return currentReceiver () != nullptr;
}

IPtr<IConnectionPoint> ConnectionProxy::currentReceiver () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return receiver;
}

tresult PLUGIN_API ConnectionProxy::notify (IMessage* message)
{
	if (!message)
		return kInvalidArgument;
	if (!isConnected ())
		return kResultFalse;
	// On the UI thread the message is delivered at once with the receiver's result; from other
	// threads kResultOk means queued, not delivered.
	if (runLoop->isUiThread ())
	{
		auto target = currentReceiver ();
		return target ? target->notify (message) : kResultFalse;
	}
	// The message and the proxy live until the UI thread has delivered it.
	IPtr<IMessage> held (message);
	IPtr<ConnectionProxy> self (this);
	runLoop->post ([self, held] () { self->deliver (held); });
	return kResultOk;
}

// The receiver is looked up again on the UI thread, so a message posted before cut is dropped.
void ConnectionProxy::deliver (IMessage* message)
{
	if (auto target = currentReceiver ())
		target->notify (message);
}

//------------------------------------------------------------------------
Connection::Connection (IConnectionPoint* first, IConnectionPoint* second, RunLoop& runLoop)
    : first (first), second (second),
      towardsSecond (owned (new ConnectionProxy (first, second, runLoop))),
      towardsFirst (owned (new ConnectionProxy (second, first, runLoop)))
{
}

Connection::~Connection ()
{
	disconnect ();
}

bool Connection::connect ()
{
	if (connected)
		return true;
	// Both connects are tried even if the first fails, and `connected` is set regardless, so
	// disconnect still undoes a partial connection.
	bool firstOk = first->connect (towardsSecond) == kResultOk;
	bool secondOk = second->connect (towardsFirst) == kResultOk;
	connected = true;
	return firstOk && secondOk;
}

void Connection::disconnect ()
{
	if (!connected)
		return;
	// Cleared first, so calling it again, for example from the destructor, does nothing.
	connected = false;
	towardsSecond->cut ();
	towardsFirst->cut ();
	first->disconnect (towardsSecond);
	second->disconnect (towardsFirst);
}

// Returns null when either object lacks IConnectionPoint; otherwise returns the connection even if
// a side refused to connect.
std::unique_ptr<Connection> connectComponents (FUnknown* a, FUnknown* b, RunLoop& runLoop)
{
	FUnknownPtr<IConnectionPoint> first (a);
	FUnknownPtr<IConnectionPoint> second (b);
	if (!first || !second)
		return nullptr;
	auto connection = std::make_unique<Connection> (first, second, runLoop);
	connection->connect ();
	return connection;
}

} // namespace host
} // namespace ozu
