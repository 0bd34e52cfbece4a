# Names the site's build and writes the files that name it: the page, its
# manifest and its service worker, from their templates, @BUILD@ replaced
# by the build's name and @FILES@ by the addresses of the site's files, as
# the service worker keeps them.
#   cmake -DSITE=DIR -DSOURCE=DIR -DASSETS=FILE,... -P stamp.cmake
string(REPLACE "," ";" assets "${ASSETS}")
set(templates index.html manifest.webmanifest service-worker.js)

# A digest of every file, the templates included: a change to any of them
# is a new build.
set(digests "")
foreach(file IN LISTS assets)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
foreach(file IN LISTS templates)
  file(SHA256 ${SOURCE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 BUILD)

# What the service worker keeps: the page's own address first, as it
# asks for it, then each file the page takes, under the build's name, the
# manifest among them. A home screen's icons are the browser's to keep
# when the page is installed.
set(FILES "'./'")
foreach(file IN LISTS assets ITEMS manifest.webmanifest)
  if(NOT file MATCHES "^icon-")
    string(APPEND FILES ",\n  '${file}?v=${BUILD}'")
  endif()
endforeach()

foreach(file IN LISTS templates)
  configure_file(${SOURCE}/${file} ${SITE}/${file} @ONLY)
  # Written or not, its time is the build's, for what depends on it.
  file(TOUCH ${SITE}/${file})
endforeach()
