# The Windows program: a window without a console, installed as one folder that
# holds quilla.exe. The Qt libraries go beside it with windeployqt (see README).
# The folder's name matters: the data folder in %APPDATA% bears the same name.
set_target_properties(quilla PROPERTIES WIN32_EXECUTABLE ON)
install(TARGETS quilla RUNTIME DESTINATION .)
