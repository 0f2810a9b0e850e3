// Version and maker information of the Vorn module, shared by the factory and the build.
#pragma once

#define MAJOR_VERSION_STR "0"
#define MAJOR_VERSION_INT 0
#define SUB_VERSION_STR "4"
#define SUB_VERSION_INT 4
#define RELEASE_NUMBER_STR "0"
#define RELEASE_NUMBER_INT 0
#define BUILD_NUMBER_STR "0"
#define BUILD_NUMBER_INT 0

// "0.4.0.0"; the build parses this line for the module's version information.
#define FULL_VERSION_STR "0.4.0.0"

#define stringPluginName "Vorn"
#define stringOriginalFilename "Vorn.vst3"
#define stringFileDescription "Vorn VST3"
#define stringCompanyName "tovrin"
#define stringCompanyWeb "https://tovrin.example"
#define stringCompanyEmail "mailto:info@tovrin.example"
#define stringLegalTrademarks "VST is a trademark of Steinberg Media Technologies GmbH"

// The SDK release the classes are declared against; the installed headers are older.
#define stringSdkVersion "VST 3.7.7"
