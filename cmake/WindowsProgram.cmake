# The Windows program: a window without a console, installed as one folder that
# holds quilla.exe. The Qt libraries go beside it with windeployqt, GMime's,
# glib's, libgsf's and libxml2's by hand (docs/building-windows.md).
# The folder's name matters: the data folder in %APPDATA% bears the same name.
# quilla-batch.exe, of the console subsystem, goes into the same folder
# (cli/CMakeLists.txt), beside qoffscreen.dll (scripts/package-windows.sh).
set_target_properties(quilla PROPERTIES WIN32_EXECUTABLE ON)
# The program icon is the executable's icon too.
target_sources(quilla PRIVATE ${PROJECT_SOURCE_DIR}/resources/quilla.rc)
install(TARGETS quilla RUNTIME DESTINATION .)
