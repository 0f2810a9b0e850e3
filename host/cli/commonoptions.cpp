#include "commonoptions.h"

namespace ozu::cli
{

CLI::Option* addBundleArgument (CLI::App* command, std::string& bundle)
{
	return command->add_option ("BUNDLE", bundle, "The NAME.vst3 bundle folder")->required ();
}

CLI::Option* addScaleOption (CLI::App* command, double& scale)
{
	return command
	    ->add_option ("--scale", scale,
	                  "Content scale factor handed to the editor (IPlugViewContentScaleSupport)")
	    ->capture_default_str ()
	    ->check (CLI::Range (0.25, 8.0));
}

} // namespace ozu::cli
