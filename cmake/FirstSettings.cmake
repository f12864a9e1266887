# Gives the build folder a settings file with the standard laws when it has
# none; a "kest.ini" already there is the user's and stays as it is.
# cmake -DSOURCE=<laws.dst> -DTARGET=<folder>/kest.ini -P FirstSettings.cmake
if(NOT EXISTS "${TARGET}")
    file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
