# The VST 3 SDK subset that Debian's juce-modules-source-data installs, compiled in place. Its
# objects go into sdk/'s vst3_sdk together with our stand-ins for what the subset lacks.
set(VST3_SDK_ROOT "/usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK"
    CACHE PATH "Root of the installed VST 3 SDK subset")
if(NOT EXISTS "${VST3_SDK_ROOT}/pluginterfaces/base/funknown.h")
  message(FATAL_ERROR "VST 3 SDK not found at ${VST3_SDK_ROOT}; run scripts/setup")
endif()

set(_sdk "${VST3_SDK_ROOT}")
add_library(vst3_sdk_subset OBJECT
  ${_sdk}/base/source/baseiids.cpp
  ${_sdk}/base/source/fbuffer.cpp
  ${_sdk}/base/source/fdebug.cpp
  ${_sdk}/base/source/fobject.cpp
  ${_sdk}/base/source/fstreamer.cpp
  ${_sdk}/base/source/fstring.cpp
  ${_sdk}/base/source/updatehandler.cpp
  ${_sdk}/base/thread/source/flock.cpp
  ${_sdk}/pluginterfaces/base/conststringtable.cpp
  ${_sdk}/pluginterfaces/base/coreiids.cpp
  ${_sdk}/pluginterfaces/base/funknown.cpp
  ${_sdk}/pluginterfaces/base/ustring.cpp
  ${_sdk}/public.sdk/source/common/memorystream.cpp
  ${_sdk}/public.sdk/source/common/pluginview.cpp
  ${_sdk}/public.sdk/source/vst/vstbus.cpp
  ${_sdk}/public.sdk/source/vst/vstcomponent.cpp
  ${_sdk}/public.sdk/source/vst/vstcomponentbase.cpp
  ${_sdk}/public.sdk/source/vst/vsteditcontroller.cpp
  ${_sdk}/public.sdk/source/vst/vstinitiids.cpp
  ${_sdk}/public.sdk/source/vst/vstparameters.cpp
  ${_sdk}/public.sdk/source/vst/vstpresetfile.cpp
)
target_include_directories(vst3_sdk_subset SYSTEM PUBLIC ${_sdk})
# Reference counts: take the subset's single fetch-and-add path instead of its racy Linux one.
set_source_files_properties(${_sdk}/pluginterfaces/base/funknown.cpp PROPERTIES
  COMPILE_DEFINITIONS SMTG_USE_STDATOMIC_H=1
  COMPILE_OPTIONS "-include;${CMAKE_CURRENT_LIST_DIR}/sdk-atomic-refcount.h"
  OBJECT_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sdk-atomic-refcount.h)
target_compile_definitions(vst3_sdk_subset PUBLIC $<IF:$<CONFIG:Debug>,DEVELOPMENT=1,RELEASE=1>)
target_compile_options(vst3_sdk_subset PRIVATE -w)
set_target_properties(vst3_sdk_subset PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(vst3_sdk_subset PUBLIC pthread dl)

# The host classes (messages, attribute lists, interface support) for host/.
add_library(vst3_sdk_hosting STATIC
  ${_sdk}/public.sdk/source/vst/hosting/hostclasses.cpp
  ${_sdk}/public.sdk/source/vst/hosting/pluginterfacesupport.cpp
)
target_compile_options(vst3_sdk_hosting PRIVATE -w)
set_target_properties(vst3_sdk_hosting PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(vst3_sdk_hosting PUBLIC vst3_sdk)
