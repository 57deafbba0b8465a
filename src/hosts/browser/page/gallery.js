// The gallery beside the canvas: the sample drawings served with the page,
// each a picture of it and a link that opens it through ?open=. The list,
// gallery.json, is written by the build from the samples it puts here.
(function () {
  var gallery = document.getElementById('gallery');
  fetch('gallery.json', { cache: 'no-cache' }).then(function (response) {
    if (!response.ok) throw new Error(response.status);
    return response.json();
  }).then(function (samples) {
    var list = gallery.querySelector('ul');
    samples.forEach(function (sample) {
      var link = document.createElement('a');
      link.href = '?open=' + encodeURIComponent(sample.drawing);
      var picture = document.createElement('img');
      picture.src = sample.picture;
      picture.alt = '';
      var name = document.createElement('span');
      name.textContent = sample.drawing;
      link.append(picture, name);
      var item = document.createElement('li');
      item.appendChild(link);
      list.appendChild(item);
    });
    gallery.hidden = samples.length === 0;
  }, function () {
    // A page served without its samples has no gallery to show.
  });
})();
